#pragma once
// The command handlers of variables. Every handler has the interpreter's signature: the
// player and the position of its command line.
#include "course/course_text.h"
#include "shell/command_result.h"

namespace vorlane {

struct Player;

Result cmd_assign(Player& p, Pos line);  // 'M'
Result cmd_data(Player& p, Pos line);    // 'd'

}  // namespace vorlane
