#pragma once
// 'P' and 'S': waiting and melodies.
#include "player/command_result.h"

namespace vorlane {

Result cmd_pause(Player& p, Pos line);   // 'P'
Result cmd_melody(Player& p, Pos line);  // 'S'

}  // namespace vorlane
