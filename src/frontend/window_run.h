#pragma once
// A run in the window: the same drives, arguments and exit codes as a headless run,
// on real time with the keyboard, mouse and screen of the host.
#include "frontend/options.h"

namespace vorlane {

// The exit code: the player's; 124 when --time-limit (real time here) ended the run;
// 2 when the run could not start (no window can be opened, an option that needs
// --headless, a missing folder).
int run_window(const HostOptions& options);

}  // namespace vorlane
