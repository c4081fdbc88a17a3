#pragma once
// The player's use of the mouse driver. Without a usable mouse every call is harmless
// and polls report no buttons at the centre of the screen.
#include <cstdint>

namespace vorlane {

struct Player;

// Resets the driver (after every change of mode); 1 when a mouse is usable. A mouse
// that failed once stays off for the rest of the run.
int mouse_init(Player& p);
void mouse_poll(Player& p);  // updates mouse_buttons, mouse_x, mouse_y
void mouse_show(Player& p);
void mouse_hide(Player& p);
// The pointer range x0..x0 + width, y0..y0 + height, both ends included.
void mouse_set_range(Player& p, int x0, int y0, int width, int height);

}  // namespace vorlane
