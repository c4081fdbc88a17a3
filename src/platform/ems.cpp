#include "platform/ems.h"

#include "platform/machine.h"

namespace vorlane {

Ems::Ems(Machine& m) : m_(m) {}

}  // namespace vorlane
