#pragma once
// The table of every command's fields that docs/course-format.md shows, made from the
// command descriptions (a test keeps the document's copy the same).
#include <string>

namespace vorlane {

std::string field_table_markdown();
// Every command with its meaning and its fields, one field a line (vorlane-asm --list).
std::string command_list_text();

}  // namespace vorlane
