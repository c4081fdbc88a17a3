#pragma once
// Jumps, calls, labels and the page start.
#include "script/interp_state.h"

namespace vorlane {

struct Player;

// Clears the screen and sets the palette as the page header at `header` asks.
void page_begin(Player& p, Pos header);

}  // namespace vorlane
