#pragma once
// The millisecond clock since start. Player time is kept in microseconds; what the
// player reads is quantised to DOS timer ticks (65536 / 1193182 s, about 54.9 ms) or
// to 1 ms. Time itself is moved on by the host (Host::on_poll).
#include <cstdint>

namespace vorlane {

enum class ClockKind { Tick, Millisecond };

class Machine;

class Clock {
public:
    // The timer chip's input clock and the divisor of the DOS tick.
    static constexpr uint64_t kPitHz = 1193182;
    static constexpr uint64_t kTickDivisor = 65536;

    explicit Clock(Machine& m) : m_(m) {}
    // What the player reads: ms since start, quantised by the clock kind.
    int32_t ms() const;
    // Whole DOS timer ticks since start.
    uint64_t ticks() const;
    uint64_t now_us() const { return now_us_; }
    void advance_us(uint64_t us) { now_us_ += us; }
    void set_us(uint64_t us) { now_us_ = us; }

private:
    Machine& m_;
    uint64_t now_us_ = 0;
};

}  // namespace vorlane
