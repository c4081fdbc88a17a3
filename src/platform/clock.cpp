#include "platform/clock.h"

#include "platform/machine.h"

namespace vorlane {

uint64_t Clock::ticks() const {
    return now_us_ * kPitHz / (kTickDivisor * 1000000);
}

int32_t Clock::ms() const {
    if (m_.config.clock == ClockKind::Millisecond) return int32_t(now_us_ / 1000);
    // The start of the current tick, in whole milliseconds.
    return int32_t(ticks() * kTickDivisor * 1000 / kPitHz);
}

}  // namespace vorlane
