/*
 * The mouse calls return at once and leave the player's state as it was.
 */
#include "media/mouse.h"

#include "shell/player.h"

namespace vorlane {

void mouse_init(Player&) {}
void mouse_poll(Player&) {}
void mouse_show(Player&) {}
void mouse_hide(Player&) {}
void mouse_set_range(Player&, int, int, int, int) {}

}  // namespace vorlane
