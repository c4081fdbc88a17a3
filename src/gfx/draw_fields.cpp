/*
 * Reads the fields that drawing lines share and passes mode, pattern, style and thickness on to
 * the drawing state. Reading the colours outside erase mode also samples the screen and stores the
 * result in the course text, where a later call in erase mode finds it. That read must therefore
 * come before the figure is drawn, or it would record the figure's own colour.
 */
#include "gfx/draw_fields.h"
#include "course/descriptions.h"
#include "course/field_access.h"
#include "player/draw_state.h"
#include "player/player.h"

namespace vorlane {

ColourFields read_colour_fields(Player& p, Pos line) {
    ColourFields f;
    f.colour = read(p.course, line, fields::draw::colour);
    if (p.interp.erase_mode) {
        f.recorded = read(p.course, line, fields::draw::under);
    } else {
        const Point at = read(p.course, line, fields::draw::at);
        f.recorded = pixel_colour(p, at.x, at.y);
        // A line too short to hold the field keeps its end and the next line intact.
        if (p.course.line_length(line) > fields::draw::under.offset) {
            write(p.course, line, fields::draw::under, f.recorded);
        }
    }
    return f;
}

WriteMode apply_mode_field(Player& p, Pos line) {
    const WriteMode m = read(p.course, line, fields::draw::mode);
    set_write_mode(p, m);
    return m;
}

int apply_pattern_field(Player& p, Pos line) {
    const int pattern = read(p.course, line, fields::draw::mode_pattern).pattern;
    set_fill_pattern(p, pattern);
    return p.draw.fill_pattern;
}

int apply_line_field(Player& p, Pos line) {
    const auto [style, t] = read(p.course, line, fields::draw::line);
    // Style indexes past the table (characters from 0x80 on) draw solid.
    set_line_style(p, (style >= 0 && style < kLineStyleCount) ? kLineStyles[style] : 0xFFFF);
    // This has to follow the table lookup above, which would otherwise put the table's style back.
    if (t == 0) set_line_style(p, 0);
    set_line_thickness(p, t);
    return t;
}

void apply_line_and_mode_fields(Player& p, Pos line) {
    apply_line_field(p, line);
    apply_mode_field(p, line);
}

}  // namespace vorlane
