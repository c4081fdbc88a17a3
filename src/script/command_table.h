#pragma once
// Every command the interpreter knows, one row per letter. The field layout drives
// the disassembler and the assembler, so a command is described once.
#include <cstdint>

#include "script/interp_state.h"

namespace vorlane {

struct Player;
using Handler = int (*)(Player&, Pos);

struct Command {
    char letter;
    const char* name;
    Handler handler;     // null: the interpreter does it itself ('H', 'p') or nothing
    bool skip_erasing;   // does nothing while erase_mode is 1
    const char* layout;  // fields: "names:offset:encoding[:flags][=defaults][?condition] ..."
};

// The row of a command letter, or null for letters without a command.
const Command* find_command(uint8_t letter);
// All rows, in table order.
const Command* commands_begin();
const Command* commands_end();

}  // namespace vorlane
