#pragma once
// The commands that steer the course and read input.
#include "player/command_result.h"

namespace vorlane {

Result cmd_do(Player& p, Pos line);      // 'D'
Result cmd_go(Player& p, Pos line);      // 'G'
Result cmd_halt(Player& p, Pos line);    // 'H'
Result cmd_input(Player& p, Pos line);   // 'I'
Result cmd_pacing(Player& p, Pos line);  // 'p'

}  // namespace vorlane
