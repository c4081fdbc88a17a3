/*
 * Neither command looks at its arguments; each returns 1 at once.
 */
#include "script/handlers.h"
#include "shell/player.h"

namespace vorlane {

int store_command(Player&, Pos) { return 1; }
int restore_command(Player&, Pos) { return 1; }

}  // namespace vorlane
