#pragma once
// The headless host: virtual time, the input script, a screenshot at the end.
#include <string>

#include "frontend/options.h"

namespace vorlane {

// The exit code: the player's, 124 when the time limit ended the run, 2 when the
// run could not start (a bad input script, a missing folder, an output file that
// cannot be written) or an output could not be written during the run.
int run_headless(const HostOptions& options);

// The output files of the options can be written (frontend/output_paths.h); false
// with the line that says why not.
bool check_outputs(const HostOptions& options, std::string& error);
// Says that an output could not be written, and why when the reason is known; the
// run's exit code becomes 2 unless it already tells of a failure.
int output_failed(const std::string& what, const std::string& path, int code,
                  const std::string& reason = std::string());

constexpr int kExitTimeLimit = 124;
constexpr int kExitUsage = 2;

}  // namespace vorlane
