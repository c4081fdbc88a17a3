#include "script/handlers.h"
#include "shell/player.h"

namespace vorlane {

int cmd_do(Player&, Pos) { return 1; }
int cmd_go(Player&, Pos) { return 1; }

}  // namespace vorlane

#include "script/flow_control.h"

namespace vorlane {

void page_begin(Player&, Pos) {}

}  // namespace vorlane
