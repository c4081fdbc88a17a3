/*
 * The command handler here uses neither argument and just returns 1.
 */
#include "script/handlers.h"
#include "shell/player.h"

namespace vorlane {

int cmd_input(Player&, Pos) { return 1; }

}  // namespace vorlane
