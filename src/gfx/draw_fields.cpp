#include "gfx/draw_fields.h"
#include "course/encodings.h"
#include "shell/draw_state.h"
#include "shell/player.h"

namespace vorlane {
namespace {

constexpr Pos kReferencePoint = 1;
constexpr Pos kColour = 5;
constexpr Pos kRecordedColour = 6;
constexpr Pos kModeAndPattern = 7;
constexpr Pos kLineStyleAndThickness = 12;

}  // namespace

ColourFields read_colour_fields(Player& p, Pos line) {
    ColourFields f;
    f.colour = decode_small(p.course, line + kColour);
    if (p.interp.erase_mode) {
        f.recorded = decode_small(p.course, line + kRecordedColour);
    } else {
        const Point at = decode_point(p.course, line + kReferencePoint);
        f.recorded = pixel_colour(p, at.x, at.y);
        // A line too short to hold the field keeps its end and the next line intact.
        if (p.course.line_length(line) > kRecordedColour) {
            p.course.set(line + kRecordedColour, uint8_t(f.recorded + 32));
        }
    }
    return f;
}

int apply_mode_field(Player& p, Pos line) {
    const int m = decode_small(p.course, line + kModeAndPattern) & 3;
    set_write_mode(p, m);
    return m;
}

int apply_pattern_field(Player& p, Pos line) {
    const int pattern = decode_small(p.course, line + kModeAndPattern) >> 2;
    set_fill_pattern(p, pattern);
    return p.draw.fill_pattern;
}

int apply_line_field(Player& p, Pos line) {
    const int v = decode_small(p.course, line + kLineStyleAndThickness);
    const int style = v >> 4;
    // Style indexes past the table (characters from 0x80 on) draw solid.
    set_line_style(p, (style >= 0 && style < kLineStyleCount) ? kLineStyles[style] : 0xFFFF);
    const int t = v & 15;
    if (t == 0) set_line_style(p, 0);
    set_line_thickness(p, t);
    return t;
}

void apply_line_and_mode_fields(Player& p, Pos line) {
    apply_line_field(p, line);
    apply_mode_field(p, line);
}

}  // namespace vorlane
