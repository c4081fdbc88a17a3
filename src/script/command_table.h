#pragma once
// Every command the interpreter knows, one row per letter: its handler and what the
// loop does around it. The fields of each command are described in the course data.
#include <cstdint>

#include "shell/interp_state.h"

namespace vorlane {

struct Player;
using Handler = int (*)(Player&, Pos);

enum CommandFlags : uint8_t {
    kAlwaysGoesOn = 0,         // the loop goes on after it, whatever the handler returns
    kResultReachesLoop = 1,    // the handler's result decides how the loop goes on
    kNothingWhileErasing = 2,  // does nothing while erase_mode is 1
};

struct Command {
    char letter;
    Handler handler;  // null: the interpreter does it itself ('H', 'p') or nothing
    uint8_t flags;    // CommandFlags
};

// The row of a command letter, or null for letters without a command.
const Command* find_command(uint8_t letter);
// All rows, in table order.
const Command* commands_begin();
const Command* commands_end();

}  // namespace vorlane
