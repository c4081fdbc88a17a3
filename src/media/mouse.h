#pragma once
// The player's use of the mouse driver.
#include <cstdint>

namespace vorlane {

struct Player;

void mouse_init(Player& p);
void mouse_poll(Player& p);  // updates mouse_buttons, mouse_x, mouse_y
void mouse_show(Player& p);
void mouse_hide(Player& p);
void mouse_set_range(Player& p, int x1, int y1, int x2, int y2);

}  // namespace vorlane
