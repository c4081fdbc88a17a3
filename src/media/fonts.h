#pragma once
// Font files, the font cache and the course's directories.
#include <string>

namespace vorlane {

struct Player;

// 1 when the course lies in its home (course_dir and font_dir resolved from it).
int resolve_course_dirs(Player& p, const std::string& home_entry);

}  // namespace vorlane
