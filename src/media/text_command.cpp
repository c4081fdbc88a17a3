/*
 * The command returns 1 at once, without reading its arguments.
 */
#include "script/handlers.h"
#include "shell/player.h"

namespace vorlane {

int text_command(Player&, Pos) { return 1; }

}  // namespace vorlane
