#pragma once
// 'M': variables.
#include "player/command_result.h"

namespace vorlane {

Result cmd_assign(Player& p, Pos line);  // 'M'

}  // namespace vorlane
