#include "script/handlers.h"
#include "shell/player.h"

namespace vorlane {

int polyline_command(Player&, Pos) { return 1; }

}  // namespace vorlane
