#include "platform/clock.h"

#include "platform/machine.h"

namespace vorlane {

int32_t Clock::ms() const { return int32_t(now_us_ / 1000); }

}  // namespace vorlane
