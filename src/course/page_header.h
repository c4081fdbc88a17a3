#pragma once
// The page header, described once: the line every page begins with. The flow control
// reads it at each page start, the readable format prints and parses it, the loader's
// upgrade, the course warnings and vorlane-check count pages by it.
//
//   0-2  the page's line count, the header included, as a decimal number (blanks
//        before it); a count below 2 is the course's end marker
//   3    a mark the player does not read ('@' as it is written)
//   4-   the page start: 'e' keeps the screen; 'i' and a colour (a small number) fills
//        it with the colour; 'h' clears it and sets the player's palette, 'g' the
//        standard one; three characters below '`' clear it and set the background
//        r, g, b (small numbers); anything else clears it and keeps the palette
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "course/course_text.h"

namespace vorlane::header_fields {

inline constexpr Pos kCountWidth = 3;
inline constexpr Pos kMark = 3;
inline constexpr Pos kCode = 4;
inline constexpr Pos kFillColour = kCode + 1;  // the colour after kFill
inline constexpr Pos kRgb = kCode;             // red, green, blue

inline constexpr uint8_t kWrittenMark = '@';
inline constexpr uint8_t kKeep = 'e';
inline constexpr uint8_t kFill = 'i';
inline constexpr uint8_t kPlayerColours = 'h';
inline constexpr uint8_t kStandardColours = 'g';
inline constexpr uint8_t kFirstNonRgb = '`';  // codes below it are the red of r, g, b

// The keywords of the page starts that are one character, in the readable format.
struct StartWord {
    const char* word;
    uint8_t code;
};
inline constexpr StartWord kStartWords[] = {
    {"keep", kKeep}, {"player", kPlayerColours}, {"standard", kStandardColours}};

// The line count as the player reads it: blanks and tabs, a sign, digits. `at(i)`
// gives byte i of the line, 0 past its end.
template <class At>
constexpr int count_at(At at) {
    size_t i = 0;
    while (at(i) == ' ' || at(i) == '\t') ++i;
    bool negative = false;
    if (at(i) == '+' || at(i) == '-') negative = at(i++) == '-';
    int n = 0;
    while (at(i) >= '0' && at(i) <= '9' && n < 100000) n = n * 10 + (at(i++) - '0');
    return negative ? -n : n;
}
inline int count_of(std::string_view bytes) {
    return count_at([&](size_t i) { return i < bytes.size() ? uint8_t(bytes[i]) : uint8_t(0); });
}

}  // namespace vorlane::header_fields
