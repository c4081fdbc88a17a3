#pragma once
// Compiling the statements of an 'M' line once, and running them from then on.
#include <cstddef>
#include <string_view>

#include "course/course_text.h"

namespace vorlane {

struct Player;
struct StatementProgram;

// Where the statement after the one at `s` of an 'M' line's text starts: after the
// next ':' that no pair of double quotes hides; npos when the line ends there (no
// ':' left, or a quote without its partner).
size_t next_statement(std::string_view statements, size_t s);

// The program of all statements of an 'M' line's text (after the letter).
void compile_line(std::string_view statements, StatementProgram& out);

// Runs the 'M' line at `line` through its program, compiling it on its first run;
// false when compiling is off and the caller must rewrite the text itself.
bool run_compiled_line(Player& p, Pos line);

}  // namespace vorlane
