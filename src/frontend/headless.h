#pragma once
// The headless host: virtual time, the input script, a screenshot at the end.
#include "frontend/options.h"

namespace vorlane {

// The exit code: the player's, 124 when the time limit ended the run, 2 when the
// run could not start (a bad input script, a missing folder).
int run_headless(const HostOptions& options);

constexpr int kExitTimeLimit = 124;
constexpr int kExitUsage = 2;

}  // namespace vorlane
