#include "platform/speaker.h"

#include "platform/machine.h"

namespace vorlane {

Speaker::Speaker(Machine& m) : m_(m) {}

}  // namespace vorlane
