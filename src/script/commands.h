#pragma once
// The command handlers that steer the course. Every handler has the interpreter's signature: the
// player and the position of its command line.
#include "course/course_text.h"
#include "shell/command_result.h"

namespace vorlane {

struct Player;

Result cmd_do(Player& p, Pos line);      // 'D'
Result cmd_go(Player& p, Pos line);      // 'G'
Result cmd_halt(Player& p, Pos line);    // 'H'
Result cmd_input(Player& p, Pos line);   // 'I'
Result cmd_pacing(Player& p, Pos line);  // 'p'

}  // namespace vorlane
