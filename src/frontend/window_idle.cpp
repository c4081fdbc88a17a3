/*
 * Tells the host at each poll whether it may sleep: after a quiet spell with some poll other than
 * a keyboard one, until input, or until the next clock step if the player reads the clock.
 */
#include "frontend/window_idle.h"

#include "platform/clock.h"

namespace vorlane {

IdleSleep IdlePacer::may_sleep(PollKind kind, uint64_t now_us, bool news) {
    if (news) {
        quiet_since_us_ = now_us;
        waiting_ = reads_clock_ = false;
    }
    if (kind == PollKind::Clock) {
        last_clock_read_us_ = now_us;
        reads_clock_ = true;
    }
    if (news) return IdleSleep::No;
    if (kind != PollKind::Keyboard) waiting_ = true;
    if (!waiting_ || now_us - quiet_since_us_ < kSpinUs) return IdleSleep::No;
    if (!reads_clock_) return IdleSleep::UntilInput;
    // If the clock has stepped since the player's last read, sleeping would hold back the new
    // value.
    bool seen =
        next_clock_step_us(last_clock_read_us_, ms_clock_) == next_clock_step_us(now_us, ms_clock_);
    return seen ? IdleSleep::UntilClockStep : IdleSleep::No;
}

uint64_t next_clock_step_us(uint64_t now_us, bool millisecond_clock) {
    if (millisecond_clock) return (now_us / 1000 + 1) * 1000;
    // Tick n starts at n * 65536 / 1193182 s; the first start after now, rounded up.
    constexpr uint64_t kNum = Clock::kTickDivisor * 1000000, kDen = Clock::kPitHz;
    // At 0 the next tick is 1, whose start at 54925.4 us rounds up to 54926.
    uint64_t tick = now_us * kDen / kNum + 1;
    return (tick * kNum + kDen - 1) / kDen;
}

}  // namespace vorlane
