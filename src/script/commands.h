#pragma once
// The command handlers that steer the course. Every handler has the interpreter's signature: the
// player and the position of its command line.
#include "course/course_text.h"

namespace vorlane {

struct Player;

int cmd_do(Player& p, Pos line);     // 'D'
int cmd_go(Player& p, Pos line);     // 'G'
int cmd_input(Player& p, Pos line);  // 'I'

}  // namespace vorlane
