/*
 * Both steps leave the player untouched and return fixed results.
 */
#include "script/upgrade.h"

#include "shell/player.h"

namespace vorlane {

int upgrade_course(Player&) { return 0; }
int version_step(Player&) { return 1; }

}  // namespace vorlane
