#pragma once
// Readers of the fields every drawing line shares.
#include "course/course_text.h"
#include "course/field_values.h"

namespace vorlane {

struct Player;

// Readers of the fields that drawing lines share: colour, recorded colour, write mode
// and pattern, line style and thickness.
struct ColourFields {
    int colour;
    int recorded;
};
// Outside erase mode records the colour under the reference point into position 6.
ColourFields read_colour_fields(Player& p, Pos line);
WriteMode apply_mode_field(Player& p, Pos line);
int apply_pattern_field(Player& p, Pos line);
// Thickness 0 also sets line style 0, so that lines draw nothing.
int apply_line_field(Player& p, Pos line);
void apply_line_and_mode_fields(Player& p, Pos line);

}  // namespace vorlane
