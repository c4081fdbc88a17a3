#pragma once
// The mouse pointer as the window shows it: drawn over a copy of the rendered screen,
// never into video memory. In graphics modes it is an arrow whose tip is the driver's
// position; in text mode the driver works in 8x8 units of a 640x200 screen and the
// pointer is the character cell shown inverted.
#include <cstdint>
#include <vector>

#include "frontend/scaling.h"

namespace vorlane {

// Draws the pointer at driver position (x, y) into an RGB picture of w x h.
void draw_pointer(std::vector<uint8_t>& rgb, int w, int h, bool text_mode, int x, int y);

// The driver position for a mode pixel (text mode: 720x400 pixels of 9x16 cells).
Point driver_position(bool text_mode, Point mode_pixel);

}  // namespace vorlane
