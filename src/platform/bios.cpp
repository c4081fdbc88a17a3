#include "platform/bios.h"

#include "platform/machine.h"

namespace vorlane {

Bios::Bios(Machine& m) : m_(m) {}

}  // namespace vorlane
