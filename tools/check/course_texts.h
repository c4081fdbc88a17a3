#pragma once
// The texts a course can show, read from its lines without playing it: every screen
// line of a 'W' text, and of the 'W' actions of buttons ('b'), input fields in
// brackets.
#include <string>
#include <string_view>
#include <vector>

#include "findings.h"
#include "line_checks.h"

namespace vorlane {
struct Player;
}

namespace vorlane::check {

// The screen lines of a 'W' text (code page 437): "|" and "~" end a line; an input
// field, from the byte 0x10 to the byte 0x11, is put in brackets. UTF-8.
std::vector<std::string> text_lines(std::string_view text);

// Adds the texts of the command line at `at` to r.texts.
void add_texts(const Player& p, CourseReport& r, const LineAt& at);

}  // namespace vorlane::check
