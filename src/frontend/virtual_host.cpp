#include "frontend/virtual_host.h"

#include <algorithm>
#include <cstdio>

#include "platform/machine.h"

namespace vorlane {

void VirtualHost::on_poll(Machine& m, PollKind kind) {
    m.clock.advance_us(kind == PollKind::Clock ? kClockStepUs : kPollStepUs);
    if (limit_ms_ && m.clock.now_us() >= *limit_ms_ * 1000)
        throw TimeLimitReached{m.clock.now_us()};
    if (!sorted_ || (!events_.empty() && (next_ >= events_.size() ||
                                          events_[next_].at_us <= m.clock.now_us())))
        deliver(m);
    be_quiet_until_due(m);
}

void VirtualHost::be_quiet_until_due(const Machine& m) {
    // The polls before the next event and the time limit only move the clock on
    // (Machine::poll does that itself). Keys waiting for room make it 0 or less. A
    // host that looks at more in its polls (signals) still sees one in every span.
    uint64_t until = m.clock.now_us() + kQuietSpanUs;
    if (!sorted_) until = 0;
    if (next_ < events_.size()) until = std::min(until, events_[next_].at_us);
    if (limit_ms_) until = std::min(until, *limit_ms_ * 1000);
    quiet = QuietPolls{until, kClockStepUs, kPollStepUs};
}

void VirtualHost::deliver(Machine& m) {
    for (;;) {
        if (!sorted_) {
            std::stable_sort(events_.begin() + long(next_), events_.end(),
                             [](const Event& a, const Event& b) {
                                 return a.at_us != b.at_us ? a.at_us < b.at_us : a.order < b.order;
                             });
            sorted_ = true;
        }
        if (next_ >= events_.size() || events_[next_].at_us > m.clock.now_us()) break;
        Event& e = events_[next_];
        if (e.is_key) {
            if (!m.bios.push_key(e.key)) break;  // the buffer is full: later events wait too
            ++next_;
        } else {
            // The action may schedule more events, so it runs off the list.
            std::function<void(Machine&)> action = std::move(e.action);
            ++next_;
            action(m);
        }
    }
    if (next_ == events_.size()) {
        events_.clear();
        next_ = 0;
    }
}

void VirtualHost::at(uint64_t at_ms, std::function<void(Machine&)> action) {
    events_.push_back(Event{at_ms * 1000, order_++, std::move(action), false, 0});
    sorted_ = false;
    quiet.until_us = 0;
}

void VirtualHost::key_at(uint64_t at_ms, uint16_t key_word) {
    events_.push_back(Event{at_ms * 1000, order_++, nullptr, true, key_word});
    sorted_ = false;
    quiet.until_us = 0;
}

void VirtualHost::set_time_limit_ms(std::optional<uint64_t> limit_ms) {
    limit_ms_ = limit_ms;
    quiet.until_us = 0;
}

void VirtualHost::write_stderr(std::string_view bytes) {
    stderr_.append(bytes);
    if (echo_stderr_) {
        std::fwrite(bytes.data(), 1, bytes.size(), stderr);
        std::fflush(stderr);
    }
}

}  // namespace vorlane
