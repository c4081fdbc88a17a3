#pragma once
// What the player writes to its error stream when it ends with a code other than 0
// (an alert's text, code page 437, without a line end), as one line for a person:
//
//   vorlane: COURSE: Datei nicht gefunden (looked for KURS.VRC, then KURS.VRL, in DIR)
//
// in UTF-8, naming the course as the command line gave it. When the scrambled file is
// there but keyed by another time stamp than it has now, the line says so and names
// vorlane-stamp, which can find the stamp again.
#include <string>
#include <string_view>

#include "frontend/runner.h"

namespace vorlane {

std::string player_error_line(const RunPlan& plan, std::string_view player_stderr);

}  // namespace vorlane
