#include "frontend/screenshot.h"

#include "platform/machine.h"

namespace vorlane {

bool save_screenshot(Machine&, const std::string&) { return false; }

}  // namespace vorlane
