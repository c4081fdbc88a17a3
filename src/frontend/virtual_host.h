#pragma once
// A host on virtual time: time passes only while the player polls, by a fixed rule,
// so the same course, input and options always give the same run.
//
//   reading the clock              advances time by 1 ms
//   peeking the keyboard, the mouse advances time by 50 us
//
// Scheduled input (keys, mouse moves and buttons, screenshots, anything) takes
// effect at the first poll at which virtual time has reached it. A key that finds
// the BIOS buffer full waits for room. When a time limit is set, the poll that
// reaches it throws TimeLimitReached. Between events the machine moves its clock by
// the same steps without calling the host (QuietPolls), for at most kQuietSpanUs at a
// time: a host made from this one sees at least one poll in every such span.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/host_files.h"

namespace vorlane {

struct TimeLimitReached {
    uint64_t at_us;
};

class VirtualHost : public Host {
public:
    static constexpr uint64_t kClockStepUs = 1000;
    static constexpr uint64_t kPollStepUs = 50;
    // The longest stretch of player time in which polls need not reach the host.
    static constexpr uint64_t kQuietSpanUs = 10000;

    explicit VirtualHost(HostFiles& files) : files_(files) {}

    void on_poll(Machine& m, PollKind kind) override;
    HostFiles& files() override { return files_; }
    void write_stderr(std::string_view bytes) override;
    void notice(std::string_view text) override { notices_.emplace_back(text); }

    // Runs `action` at the first poll at or after `at_ms` of virtual time.
    void at(uint64_t at_ms, std::function<void(Machine&)> action);
    void key_at(uint64_t at_ms, uint16_t key_word);
    void set_time_limit_ms(std::optional<uint64_t> limit_ms);
    // Whether what goes to the error stream is also written to the real one.
    void set_echo_stderr(bool echo) { echo_stderr_ = echo; }
    const std::string& stderr_text() const { return stderr_; }
    const std::vector<std::string>& notices() const { return notices_; }
    // Events still waiting (not yet due, or keys waiting for room).
    size_t pending() const { return events_.size() - next_; }

protected:
    // After a poll: until when the polls need nothing of this host.
    void be_quiet_until_due(const Machine& m);

private:
    struct Event {
        uint64_t at_us;
        uint64_t order;  // events at the same time run in the order they were added
        std::function<void(Machine&)> action;
        bool is_key;
        uint16_t key;
    };
    void deliver(Machine& m);

    HostFiles& files_;
    std::vector<Event> events_;  // sorted by time once delivery starts
    size_t next_ = 0;
    bool sorted_ = true;
    uint64_t order_ = 0;
    std::optional<uint64_t> limit_ms_;
    std::string stderr_;
    std::vector<std::string> notices_;
    bool echo_stderr_ = false;
};

}  // namespace vorlane
