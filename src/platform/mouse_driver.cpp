#include "platform/mouse_driver.h"

#include "platform/machine.h"

namespace vorlane {

MouseDriver::MouseDriver(Machine& m) : m_(m) {}

}  // namespace vorlane
