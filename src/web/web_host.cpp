#include "web/web_host.h"

#include <algorithm>

#include "frontend/png_encode.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "web/web_bridge.h"

namespace vorlane {

namespace {

constexpr uint64_t kLongestSleepUs = 100000;
// While the speaker sounds, the page's sound must be fed before its buffer runs dry.
constexpr uint64_t kSoundingSleepUs = 5000;
// A button change waits this long at most for the player to look at the mouse before
// later input goes on (a course that never polls the mouse still gets its keys).
constexpr uint64_t kButtonHoldUs = 100000;
constexpr int kEventBatch = 64;
constexpr int kSwitchPaused = 1, kSwitchMuted = 2, kSwitchAccess = 4;

}  // namespace

void WebHost::write_stderr(std::string_view bytes) {
    // The worker's console: the page shows its own messages.
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

void WebHost::notice(std::string_view text) {
    vorlane_notice(cp437_to_utf8(text).c_str());
}

uint64_t WebHost::real_us() const {
    auto now = uint64_t(vorlane_now_ms() * 1000.0);
    return now > paused_us_ ? now - paused_us_ : 0;
}

// Player time is real time less the pauses; it never runs backwards.
void WebHost::sync_clock(Machine& m) {
    uint64_t now = real_us();
    if (now > m.clock.now_us()) m.clock.set_us(now);
}

void WebHost::wait_while_paused(Machine& m) {
    if (!(vorlane_switches() & kSwitchPaused)) return;
    uint64_t from = uint64_t(vorlane_now_ms() * 1000.0);
    while (vorlane_switches() & kSwitchPaused) {
        vorlane_wait(int(kLongestSleepUs / 1000));
        // Only host requests count while paused; the page holds the course's input back.
        int32_t raw[kEventBatch * 4];
        int n = vorlane_take_events(raw, kEventBatch);
        for (int i = 0; i < n; ++i) {
            pending_.push_back(
                WebEvent{WebEventType(raw[i * 4]), raw[i * 4 + 1], raw[i * 4 + 2], raw[i * 4 + 3]});
        }
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->type == WebEventType::Area || it->type == WebEventType::Scale ||
                it->type == WebEventType::Screenshot) {
                input_.apply(m, *it);
                it = pending_.erase(it);
                screen_.invalidate();
            } else {
                ++it;
            }
        }
        if (input_.take_screenshot_request()) screenshot(m);
        if (screen_.dirty(m)) present(m, m.clock.now_us());
    }
    paused_us_ += uint64_t(vorlane_now_ms() * 1000.0) - from;
}

// Input from the ring, in order. After a button change the rest waits until the player
// has looked at the mouse once (this poll is such a look: the driver answers after it),
// so that a click shorter than a poll is never lost.
bool WebHost::deliver(Machine& m, PollKind kind) {
    uint64_t now = m.clock.now_us();
    if (hold_until_us_ != 0) {
        if (button_seen_ || now >= hold_until_us_) {
            hold_until_us_ = 0;
            button_seen_ = false;
        } else if (kind == PollKind::Mouse) {
            button_seen_ = true;
        }
    }
    int32_t raw[kEventBatch * 4];
    int n = vorlane_take_events(raw, kEventBatch);
    for (int i = 0; i < n; ++i) {
        pending_.push_back(
            WebEvent{WebEventType(raw[i * 4]), raw[i * 4 + 1], raw[i * 4 + 2], raw[i * 4 + 3]});
    }
    bool news = false;
    while (!pending_.empty() && hold_until_us_ == 0) {
        WebEvent e = pending_.front();
        pending_.pop_front();
        news |= input_.apply(m, e);
        if (e.type == WebEventType::Area || e.type == WebEventType::Scale) screen_.invalidate();
        if (e.type == WebEventType::Button) hold_until_us_ = now + kButtonHoldUs;
    }
    return news;
}

// The speaker's changes become samples at the page's rate, up to now. Before the
// page's sound runs (it needs a gesture) the changes wait; the first samples then
// start with the state the last of them left.
void WebHost::feed_audio(Machine& m) {
    int rate = vorlane_audio_rate();
    if (rate <= 0) {
        constexpr size_t kMostWaiting = 4096;  // a course that beeps on and on
        if (m.speaker.changes().size() > kMostWaiting) m.speaker.take_changes();
        return;
    }
    uint64_t now = m.clock.now_us();
    if (!synth_ || rate != audio_rate_) {
        synth_.emplace(rate);
        audio_rate_ = rate;
        audio_start_us_ = now;
        audio_samples_ = 0;
    }
    std::vector<SpeakerChange> changes = m.speaker.take_changes();
    for (const SpeakerChange& c : changes) synth_->push(c);
    synth_->set_muted((vorlane_switches() & kSwitchMuted) != 0);
    uint64_t due = (now - audio_start_us_) * uint64_t(rate) / 1000000;
    if (due <= audio_samples_) return;
    size_t n = size_t(due - audio_samples_);
    samples_.resize(n);
    synth_->render(audio_start_us_ + audio_samples_ * 1000000 / uint64_t(rate), samples_.data(), n);
    audio_samples_ = due;
    vorlane_audio_write(samples_.data(), int(n));
}

void WebHost::present(Machine& m, uint64_t now) {
    screen_.render(m, now);
    if (screen_.width() <= 0 || screen_.height() <= 0) return;
    Rect r = input_.picture(screen_.width(), screen_.height());
    vorlane_present(screen_.pixels().data(), screen_.width(), screen_.height(), r.x, r.y, r.w, r.h);
}

void WebHost::present_if_due(Machine& m, uint64_t now) {
    if (screen_.due(m, now)) present(m, now);
}

void WebHost::screenshot(Machine& m) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    m.video.render_rgb(rgb, w, h);
    std::vector<uint8_t> png = encode_png_rgb(rgb, w, h);
    if (!png.empty()) vorlane_screenshot(png.data(), int(png.size()));
}

void WebHost::sleep(Machine& m, uint64_t now, bool until_clock_step) {
    uint64_t until = now + kLongestSleepUs;
    if (synth_ && !synth_->silent()) until = std::min(until, now + kSoundingSleepUs);
    if (until_clock_step) {
        until = std::min(until, next_clock_step_us(now, m.config.clock == ClockKind::Millisecond));
    }
    if (screen_.dirty(m)) until = std::min(until, screen_.next_frame_us());
    if (hold_until_us_) until = std::min(until, hold_until_us_);
    if (until <= now || !pending_.empty()) return;
    vorlane_wait(int((until - now + 999) / 1000));
    sync_clock(m);
    feed_audio(m);
    deliver(m, PollKind::Clock);
    present_if_due(m, m.clock.now_us());
}

// Only while the page asks for it; a page that asks anew gets the view it lacks.
void WebHost::offer_page() {
    if (!(vorlane_switches() & kSwitchAccess)) {
        page_offered_ = 0;
        return;
    }
    page_.refresh();
    if (page_.generation() == page_offered_) return;
    page_offered_ = page_.generation();
    vorlane_page_view(page_.json().c_str());
}

void WebHost::on_poll(Machine& m, PollKind kind) {
    offer_page();
    wait_while_paused(m);
    sync_clock(m);
    feed_audio(m);
    bool news = deliver(m, kind);
    uint64_t generation = m.video.generation();
    if (generation != polled_generation_) {
        polled_generation_ = generation;
        news = true;
    }
    uint64_t now = m.clock.now_us();
    present_if_due(m, now);
    if (input_.take_screenshot_request()) screenshot(m);
    pacer_.set_millisecond_clock(m.config.clock == ClockKind::Millisecond);
    IdleSleep idle = pacer_.may_sleep(kind, now, news || !pending_.empty());
    if (idle != IdleSleep::No) sleep(m, now, idle == IdleSleep::UntilClockStep);
}

void WebHost::before_shutdown(Machine& m) {
    offer_page();
    if (screen_.dirty(m)) present(m, m.clock.now_us());
}

}  // namespace vorlane
