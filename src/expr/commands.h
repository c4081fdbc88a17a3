#pragma once
// The command handlers of variables. Every handler has the interpreter's signature: the
// player and the position of its command line.
#include "course/course_text.h"

namespace vorlane {

struct Player;

int cmd_assign(Player& p, Pos line);  // 'M'
int cmd_data(Player& p, Pos line);    // 'd'

}  // namespace vorlane
