#include "frontend/version.h"

namespace vorlane {

const char* version_string() { return VORLANE_VERSION; }

}  // namespace vorlane
