#pragma once
// The command handlers that draw. Every handler has the interpreter's signature: the
// player and the position of its command line.
#include "course/course_text.h"

namespace vorlane {

struct Player;

int cmd_area(Player& p, Pos line);      // 'A', 'X'
int cmd_box(Player& p, Pos line);       // 'B', 'b', 'v'
int cmd_ellipse(Player& p, Pos line);   // 'C', 'E'
int cmd_fill(Player& p, Pos line);      // 'F'
int cmd_polyline(Player& p, Pos line);  // 'Z'
int cmd_palette(Player& p, Pos line);   // 'a'
int cmd_text(Player& p, Pos line);      // 'W'
int cmd_picture(Player& p, Pos line);   // 'l'
int cmd_store(Player& p, Pos line);     // 's'
int cmd_restore(Player& p, Pos line);   // 'w'

}  // namespace vorlane
