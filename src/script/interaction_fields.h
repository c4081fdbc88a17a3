#pragma once
// Input fields of 'W' lines and the sub-commands of 'I' that read, show and type into
// them. A field lies in the line's text, between the control bytes 0x10 (field start)
// and 0x11 (field end):
//   start: after the first 0x10 in the text, else the text's start;
//   end:   before the first 0x11 in the text, else the line's last position.
// start > end is an empty field, which every field sub-command leaves alone.
#include <cstdint>
#include <string>

#include "course/course_text.h"
#include "course/descriptions.h"
#include "course/field_values.h"
#include "player/command_result.h"

namespace vorlane {

struct Player;

constexpr Pos kFieldText = fields::write::text.offset;

struct FieldBounds {
    Pos start = kFieldText;  // offsets from the line's first byte
    Pos end = 0;
    bool empty() const { return start > end; }
    bool marked() const { return start != kFieldText; }  // has its own start byte
};
FieldBounds field_bounds(const CourseText& t, Pos line);

// One 'I' line being run: where it stands, its target line and its variable letter.
struct InputCall {
    Pos line = 0;
    Pos target = 0;
    uint8_t var = 0;
};

// The field's characters (at most 99), trailing blanks removed, but never the first
// character when keep_first is set.
std::string field_string(const CourseText& t, Pos line, FieldBounds f, bool keep_first);
// A number read from the field's start into a numeric variable ('A' to 'Z'), or an
// integer tested against 0 into a flag.
void store_field_value(Player& p, uint8_t var, const CourseText& t, Pos line, FieldBounds f);

Result take_value(Player& p, const InputCall& c, FieldBounds f);   // C
Result take_text(Player& p, const InputCall& c, FieldBounds f);    // S
Result show_number(Player& p, const InputCall& c, FieldBounds f);  // V
Result show_text(Player& p, const InputCall& c, FieldBounds f);    // W
// P (a number: digits and ".+-" only) and T (any text into letter$).
Result type_into_field(Player& p, const InputCall& c, FieldBounds f, bool text);

}  // namespace vorlane
