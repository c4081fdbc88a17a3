/*
 * Adds up player time from stretches of real time, each at its own speed.
 */
#include "frontend/window_clock.h"

namespace vorlane {

void WindowClock::set_speed(uint64_t real_us, int times) {
    // Settles the stretch so far at the old speed first.
    player_us(real_us);
    speed_ = times < 0 ? 0 : times;
}

uint64_t WindowClock::player_us(uint64_t real_us) {
    if (real_us > last_real_) {
        player_ += (real_us - last_real_) * uint64_t(speed_);
        last_real_ = real_us;
    }
    return player_;
}

}  // namespace vorlane
