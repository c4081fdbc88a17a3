#pragma once
// Every command the interpreter knows, one row per letter. The field layout drives
// the disassembler and the assembler, so a command is described once.
#include <cstdint>

#include "script/interp_state.h"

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
    const char* name;
    Handler handler;     // null: the interpreter does it itself ('H', 'p') or nothing
    uint8_t flags;       // CommandFlags
    const char* layout;  // fields: "names:offset:encoding[:flags][=defaults][?condition] ..."
};

// The row of a command letter, or null for letters without a command.
const Command* find_command(uint8_t letter);
// All rows, in table order.
const Command* commands_begin();
const Command* commands_end();

}  // namespace vorlane
