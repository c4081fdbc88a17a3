#pragma once
// The command handlers of sound and waiting. Every handler has the interpreter's signature: the
// player and the position of its command line.
#include "course/course_text.h"
#include "shell/command_result.h"

namespace vorlane {

struct Player;

Result cmd_pause(Player& p, Pos line);   // 'P'
Result cmd_melody(Player& p, Pos line);  // 'S'

}  // namespace vorlane
