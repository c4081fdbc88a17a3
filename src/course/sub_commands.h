#pragma once
// The sub-command letters of the commands that take one at position 1 ('I', 'd',
// 's'); any other letter there makes the command do nothing.
#include <cstdint>

namespace vorlane {

// The letters a command knows, or null for a command without sub-commands.
const char* known_sub_commands(uint8_t command);

}  // namespace vorlane
