#pragma once
// Readers of the fields every drawing line shares.
#include "course/course_text.h"

namespace vorlane {

struct Player;

// Readers of the standard fields of drawing lines (colour at 5, recorded colour at 6,
// write mode and pattern at 7, line style and thickness at 12).
struct ColourFields {
    int colour;
    int recorded;
};
// Outside erase mode records the colour under the reference point into position 6.
ColourFields read_colour_fields(Player& p, Pos line);
int apply_mode_field(Player& p, Pos line);
int apply_pattern_field(Player& p, Pos line);
// Thickness 0 also sets line style 0, so that lines draw nothing.
int apply_line_field(Player& p, Pos line);
void apply_line_and_mode_fields(Player& p, Pos line);

}  // namespace vorlane
