#pragma once
#include <cstdint>

namespace vorlane {

struct Player;

// Logical colours, palettes, write mode, fill pattern, line style and thickness.
struct DrawState {};

void reset_draw_state(Player& p);

}  // namespace vorlane
