#pragma once
// The command handlers of sound and waiting. Every handler has the interpreter's signature: the
// player and the position of its command line.
#include "course/course_text.h"

namespace vorlane {

struct Player;

int cmd_pause(Player& p, Pos line);   // 'P'
int cmd_melody(Player& p, Pos line);  // 'S'

}  // namespace vorlane
