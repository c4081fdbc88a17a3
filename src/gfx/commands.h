#pragma once
// The commands that draw.
#include "player/command_result.h"

namespace vorlane {

Result cmd_area(Player& p, Pos line);      // 'A', 'X'
Result cmd_box(Player& p, Pos line);       // 'B', 'b', 'v'
Result cmd_ellipse(Player& p, Pos line);   // 'C', 'E'
Result cmd_fill(Player& p, Pos line);      // 'F'
Result cmd_polyline(Player& p, Pos line);  // 'Z'
Result cmd_palette(Player& p, Pos line);   // 'a'
Result cmd_text(Player& p, Pos line);      // 'W'
Result cmd_picture(Player& p, Pos line);   // 'l'
Result cmd_store(Player& p, Pos line);     // 's'
Result cmd_restore(Player& p, Pos line);   // 'w'

}  // namespace vorlane
