#include "platform/dos.h"

#include "platform/machine.h"

namespace vorlane {

Dos::Dos(Machine& m) : m_(m) {}

}  // namespace vorlane
