#include "platform/gfx.h"

#include "platform/machine.h"

namespace vorlane {

Gfx::Gfx(Machine& m) : m_(m) {}

}  // namespace vorlane
