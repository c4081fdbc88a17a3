#pragma once
// When a host on real time may sleep. The player busy-waits as the old program did:
// it reads the clock, peeks the keyboard and polls the mouse in a loop. A stretch of
// polls that brings nothing new (no input, no change on the screen) and includes a
// wait's poll (a clock read, a mouse poll, a keyboard read that waits) is a wait once
// it has lasted a little while. Then the host sleeps until the next input event and,
// when the wait reads the clock, until the clock's next step, but only once the
// player has read the clock's current value, so a time-out is seen on time.
// Keyboard peeks alone, as the interpreter makes after every command, never count as
// waiting, so a course that computes is never slowed.
#include <cstdint>

#include "platform/host.h"

namespace vorlane {

enum class IdleSleep { No, UntilClockStep, UntilInput };

class IdlePacer {
public:
    // How long polls must have been quiet before the host sleeps.
    static constexpr uint64_t kSpinUs = 1000;

    explicit IdlePacer(bool millisecond_clock = false) : ms_clock_(millisecond_clock) {}
    void set_millisecond_clock(bool on) { ms_clock_ = on; }

    // One poll at now_us; news: it delivered input or found the screen changed.
    IdleSleep may_sleep(PollKind kind, uint64_t now_us, bool news);

private:
    bool ms_clock_;
    uint64_t quiet_since_us_ = 0;
    uint64_t last_clock_read_us_ = 0;
    bool waiting_ = false;
    bool reads_clock_ = false;
};

// The time in microseconds at which the clock the player reads shows its next value:
// the next DOS timer tick, or the next millisecond.
uint64_t next_clock_step_us(uint64_t now_us, bool millisecond_clock);

}  // namespace vorlane
