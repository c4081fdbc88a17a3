#pragma once
// 'M' and 'd': variables, files and programs.
#include "shell/command_result.h"

namespace vorlane {

Result cmd_assign(Player& p, Pos line);  // 'M'
Result cmd_data(Player& p, Pos line);    // 'd'

}  // namespace vorlane
