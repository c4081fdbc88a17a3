#pragma once
// The compiled form of the 'M' lines that have run, kept until the course text
// changes (its generation moves on).
#include <cstdint>
#include <vector>

#include "expr/compiled_statement.h"
#include "script/interp_state.h"

namespace vorlane {

struct CompiledLines {
    bool enabled = true;  // off: every line goes through the text rewriter
    uint32_t generation = 0;
    std::vector<uint16_t> program_of;  // by line position: 1 + index in programs, 0 none
    std::vector<StatementProgram> programs;
    std::vector<Pos> lines;  // the positions that have a program
};

}  // namespace vorlane
