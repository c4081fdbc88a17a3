/*
 * Waits that end at once: no event is reported and no delay takes place.
 */
#include "expr/waiting.h"

#include "script/handlers.h"
#include "shell/player.h"

namespace vorlane {

uint16_t wait_event(Player&, uint16_t, std::optional<int32_t>) { return 0; }
void pace(Player&, int16_t) {}
int cmd_pause(Player&, Pos) { return 1; }

}  // namespace vorlane
