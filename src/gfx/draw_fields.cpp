#include "gfx/draw_state.h"
#include "shell/player.h"

namespace vorlane {
namespace {

constexpr Pos kReferencePoint = 1;
constexpr Pos kColour = 5;
constexpr Pos kRecordedColour = 6;
constexpr Pos kModeAndPattern = 7;
constexpr Pos kLineStyleAndThickness = 12;

}  // namespace

int field_small(const Player& p, Pos at) { return int(p.course.at(at)) - 32; }

int field_10bit(const Player& p, Pos at) {
    return (p.course.at(at) & 0x0F) * 64 + (p.course.at(at + 1) & 0x3F);
}

int field_base96(const Player& p, Pos at) {
    return int16_t((int(p.course.at(at)) - 32) * 96 + (int(p.course.at(at + 1)) - 32));
}

ColourFields read_colour_fields(Player& p, Pos line) {
    ColourFields f;
    f.colour = field_small(p, line + kColour);
    if (p.interp.erase_mode) {
        f.recorded = field_small(p, line + kRecordedColour);
    } else {
        const int x = field_10bit(p, line + kReferencePoint);
        const int y = field_10bit(p, line + kReferencePoint + 2);
        f.recorded = pixel_colour(p, x, y);
        p.course.set(line + kRecordedColour, uint8_t(f.recorded + 32));
    }
    return f;
}

int apply_mode_field(Player& p, Pos line) {
    const int m = field_small(p, line + kModeAndPattern) & 3;
    set_write_mode(p, m);
    return m;
}

int apply_pattern_field(Player& p, Pos line) {
    const int pattern = field_small(p, line + kModeAndPattern) >> 2;
    set_fill_pattern(p, pattern);
    return p.draw.fill_pattern;
}

int apply_line_field(Player& p, Pos line) {
    const int v = field_small(p, line + kLineStyleAndThickness);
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
