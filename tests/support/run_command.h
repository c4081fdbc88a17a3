#pragma once
// A command line run through its row of the command table, as execute_line dispatches
// it but without the loop's steps around it (pacing, the look at the keyboard, erase
// mode): a test of a handler then also tests the row that names it.
#include <gtest/gtest.h>

#include "player/player.h"
#include "script/command_table.h"

namespace vorlane {

inline Result run_command(Player& p, Pos line) {
    const Command* row = find_command(p.course.at(line));
    if (!row || !row->handler) {
        ADD_FAILURE() << "no command runs the line '" << char(p.course.at(line)) << "'";
        return Result::GoOn;
    }
    return row->handler(p, line);
}

}  // namespace vorlane
