#pragma once
#include <cstdint>

namespace vorlane {

// Where text goes: the pen in 1/32 pixel (x) and pixels (y), the margin later lines
// begin at, the box width lines are aligned in, and the alignment.
struct TextState {
    int16_t text_pen_x = 0;   // 1/32 pixel
    int16_t text_pen_y = 0;   // pixel: top of the current text line
    int16_t left_margin = 0;  // 1/32 pixel
    int16_t line_width = 0;   // 1/32 pixel
    int16_t text_align = 0;   // 0 left, 1 right, 2 justified, 3 centred
};

}  // namespace vorlane
