#pragma once
// 'd': variable files, course saves and other programs.
#include "player/command_result.h"

namespace vorlane {

Result cmd_data(Player& p, Pos line);  // 'd'

}  // namespace vorlane
