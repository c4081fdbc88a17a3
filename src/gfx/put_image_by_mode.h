#pragma once
// Image output whose action follows the current write mode: what moving screen areas
// and four-plane pictures draw their images with.
#include <cstddef>
#include <cstdint>

#include "course/field_values.h"
#include "platform/gfx.h"

namespace vorlane {

struct Player;

// The library's put action for a write mode: 1 and 2 replace, 3 XOR. Mode 0 changes
// nothing of the library's state elsewhere, so here it keeps the library's own write
// mode (replace or XOR) as the action.
PutAction image_action(WriteMode write_mode, int library_write_mode);

// An image in the graphics library's layout (see platform/gfx.h) with its top-left
// corner at (x, y). Bytes beyond `size` are never read; pixels off the screen are
// skipped.
void put_image_by_mode(Player& p, int x, int y, const uint8_t* image, size_t size);

}  // namespace vorlane
