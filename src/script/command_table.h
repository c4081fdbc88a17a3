#pragma once
// Every command the interpreter knows, one row per letter: its handler and what the
// loop does around it. The fields of each command are described in the course data.
#include <cstdint>

#include "player/command_result.h"
#include "player/interp_state.h"

namespace vorlane {

// What the loop does with the handler's result.
enum class After : uint8_t {
    NextLine,      // goes on with the next line, whatever the handler returns
    AsResultSays,  // goes on as the handler's result says
    EndsAtOnce,    // as the result says, and at once: no pacing, no look at the keyboard
};

// Whether the command runs while its line is being erased (erase_mode 1).
enum class Erasing : uint8_t { Runs, Skipped };

struct Command {
    char letter;
    Handler handler;  // null: a line that does nothing ('L', 'R')
    After after;
    Erasing erasing = Erasing::Runs;
};

// The row of a command letter, or null for letters without a command.
const Command* find_command(uint8_t letter);
// All rows, in table order.
const Command* commands_begin();
const Command* commands_end();

}  // namespace vorlane
