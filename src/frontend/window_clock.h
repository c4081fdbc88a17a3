#pragma once
// The player's clock in the window: real time, standing still while the window is
// paused and running faster while fast forward is held. It never runs backwards.
#include <cstdint>

namespace vorlane {

class WindowClock {
public:
    static constexpr int kFastForward = 4;  // times real time

    // From now (real time in microseconds) on, player time runs at `times` real time;
    // 0 stops it.
    void set_speed(uint64_t real_us, int times);
    int speed() const { return speed_; }
    // Player time at real_us (real time passed to calls never goes back).
    uint64_t player_us(uint64_t real_us);
    // Player time minus real time at the last call, for the sound's timeline.
    int64_t offset_us() const { return int64_t(player_) - int64_t(last_real_); }

private:
    uint64_t player_ = 0, last_real_ = 0;
    int speed_ = 1;
};

}  // namespace vorlane
