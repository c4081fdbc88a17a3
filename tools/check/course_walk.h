#pragma once
// The checks on a loaded course text: its pages, every command line against its
// command's fields, the targets of jumps and calls, and the files it names.
#include "findings.h"
#include "line_checks.h"

namespace vorlane {
struct Player;
}

namespace vorlane::check {

// Walks the course in p.course (loaded, upgraded, its directories resolved) and adds
// the findings to r. Loads the courses it names into p.course to look into them.
// With `texts`, lists the texts each line can show in r.texts instead of checking it.
void walk_course(Player& p, CourseReport& r, LineChecks::FileCache& files, bool texts = false);

}  // namespace vorlane::check
