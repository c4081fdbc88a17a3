#pragma once
// A run in the window: the same drives, arguments and exit codes as a headless run,
// on real time with the keyboard, mouse and screen of the host.
#include <string>

#include "frontend/options.h"

namespace vorlane {

// The exit code: the player's; 124 when --time-limit (real time here) ended the run;
// 2 when the run could not start (no window can be opened, an option that needs
// --headless, a missing folder).
// The reason of a failed start is also shown in the window (until a key or 10 s).
int run_window(const HostOptions& options);

// A line that ends a start before it began (a configuration file that is wrong),
// shown in a window when one can be opened, until a key or 10 s.
void show_start_failure(const HostOptions& options, const std::string& line);

}  // namespace vorlane
