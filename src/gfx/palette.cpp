#include "script/handlers.h"
#include "shell/player.h"

namespace vorlane {

int palette_command(Player&, Pos) { return 1; }

}  // namespace vorlane

#include "gfx/draw_state.h"

namespace vorlane {

void reset_draw_state(Player&) {}

}  // namespace vorlane
