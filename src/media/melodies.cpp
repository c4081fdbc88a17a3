/*
 * Returns 1 for any melody line without reading it; a tone returns at once.
 */
#include "script/handlers.h"
#include "shell/player.h"

namespace vorlane {

int melody_command(Player&, Pos) { return 1; }

}  // namespace vorlane

#include "media/melodies.h"

namespace vorlane {

void tone(Player&, int, int) {}

}  // namespace vorlane
