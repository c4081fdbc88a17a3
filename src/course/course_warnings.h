#pragma once
// What the assembler accepts but the player would quietly not do: a sub-command
// letter that no sub-command has, a course without an end marker (or a page without
// command lines, which ends the course early), a jump or call to a label that no
// page holds.
#include <string>
#include <vector>

#include "course/course_format.h"

namespace vorlane {

struct AssembledLine {
    std::string bytes;  // the course line, without its line end
    int source_line;    // where the source gave it, from 1
};

// Warnings for the lines of a whole course (its four header lines first), in order.
std::vector<FormatError> course_warnings(const std::vector<AssembledLine>& lines);

}  // namespace vorlane
