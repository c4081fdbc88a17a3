#include "platform/vectors.h"

#include "platform/machine.h"

namespace vorlane {

Vectors::Vectors(Machine& m) : m_(m) {}

}  // namespace vorlane
