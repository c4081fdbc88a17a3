#pragma once
// A run in the page: the same drives, arguments and exit codes as the window's run,
// on the page's real time, keyboard, pointer and sound.
#include "frontend/options.h"

namespace vorlane {

int run_web(const HostOptions& options);

}  // namespace vorlane
