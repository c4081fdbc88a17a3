/*
 * Draws a polyline, either vertex by vertex or by morphing from an earlier one. cmd_polyline sets
 * colour, line and mode first, since the drawing below relies on them, then tries the morph and
 * falls back to draw_polyline.
 */
#include "gfx/polylines.h"

#include "devices/waiting.h"
#include "gfx/commands.h"
#include "gfx/draw_fields.h"
#include "gfx/morph.h"
#include "gfx/primitives.h"
#include "player/draw_state.h"
#include "player/player.h"

namespace vorlane {

int polyline_point_count(const CourseText& t, Pos line) {
    constexpr Field points = fields::polyline::points;
    constexpr uint32_t size = enc_item_width(points.enc);
    const uint32_t chars = t.line_length(line);
    // The test keeps the unsigned subtraction from wrapping on a short line. With four characters
    // a point, 11 characters give 2 points, and 3 or none give 1.
    const uint32_t rest = chars > points.offset ? chars - points.offset : 0;
    return rest > size ? int(rest / size) : 1;
}

void draw_polyline(Player& p, Pos line) {
    const CourseText& t = p.course;
    const Point origin = read(t, line, fields::draw::at);
    const Point first = polyline_point(t, line, 0);
    // The first point is a move whatever its pen bit says, so a line of one point draws nothing.
    pen_move(p, origin.x + first.x, origin.y + first.y);
    const int points = polyline_point_count(t, line);
    for (int k = 1; k < points; ++k) {
        const Point at = polyline_point(t, line, k);
        const int x = origin.x + at.x, y = origin.y + at.y;
        pace(p, p.interp.pace_delay);
        if (polyline_pen_up(t, line, k)) {
            pen_move(p, x, y);
        } else {
            pen_line(p, x, y);
        }
    }
}

Result cmd_polyline(Player& p, Pos line) {
    const ColourFields f = read_colour_fields(p, line);
    apply_line_field(p, line);
    const WriteMode m = apply_mode_field(p, line);
    const int steps = read(p.course, line, fields::polyline::steps);
    const bool erase = p.interp.erase_mode != 0;
    // XOR erases by drawing the same colour again, so it keeps the line's own colour.
    set_draw_colour(p, erase && m != WriteMode::Xor ? f.recorded : f.colour);

    const std::optional<Pos> partner =
        steps != 0 ? find_morph_partner(p, line) : std::optional<Pos>{};
    if (!partner || !morph_polyline(p, *partner, line)) {
        draw_polyline(p, line);
        return Result::GoOn;
    }
    set_draw_colour(p, erase ? read(p.course, *partner, fields::draw::colour) : f.colour);
    // In XOR the last step already left the final figure; drawing it again would
    // take it away.
    if (m == WriteMode::Xor) return Result::GoOn;
    // Erasing runs the morph backwards and ends on the partner, which is therefore redrawn in its
    // own colour.
    draw_polyline(p, erase ? *partner : line);
    return Result::GoOn;
}

}  // namespace vorlane
