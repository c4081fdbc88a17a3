/*
 * Answers 0 for any home entry and leaves the player unchanged.
 */
#include "media/fonts.h"

#include "shell/player.h"

namespace vorlane {

int resolve_course_dirs(Player&, const std::string&) { return 0; }

}  // namespace vorlane
