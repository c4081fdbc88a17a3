#include "script/handlers.h"
#include "shell/player.h"

namespace vorlane {

int box_command(Player&, Pos) { return 1; }
int ellipse_command(Player&, Pos) { return 1; }
int fill_command(Player&, Pos) { return 1; }

}  // namespace vorlane
