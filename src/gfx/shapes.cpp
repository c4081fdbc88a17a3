/*
 * Carries out the box, ellipse and flood-fill commands. Each handler reads its fields from the
 * command line, puts colour, pattern and mode into the player's draw state, and only then calls
 * the drawing primitives, so the settings have to come first. In erase mode the same shape is
 * drawn again in the recorded colour, except that box and ellipse keep their drawing colour in
 * XOR.
 */
#include "course/descriptions.h"
#include "course/field_access.h"
#include "gfx/commands.h"
#include "gfx/draw_fields.h"
#include "gfx/primitives.h"
#include "player/draw_state.h"
#include "player/player.h"

namespace vorlane {
namespace {

namespace draw = fields::draw;

constexpr int kShadowColour = 1;

struct Box {
    int x1, y1, x2, y2;
};
// The far corner is position plus size with nothing taken off: x 10 and width 50 give x2 = 60.
Box box_of(const Player& p, Pos line) {
    const Point corner = read(p.course, line, draw::at);
    const Point size = read(p.course, line, draw::size);
    return {corner.x, corner.y, corner.x + size.x, corner.y + size.y};
}

}  // namespace

Result cmd_box(Player& p, Pos line) {
    const auto [x1, y1, x2, y2] = box_of(p, line);
    const ColourFields c = read_colour_fields(p, line);
    const WriteMode m = apply_mode_field(p, line);
    const int kind = read(p.course, line, fields::box::kind);
    const bool erase = p.interp.erase_mode != 0;
    // A second XOR removes the figure; other modes erase in the recorded colour.
    const int colour = erase && m != WriteMode::Xor ? c.recorded : c.colour;
    set_draw_colour(p, colour);
    apply_pattern_field(p, line);
    const int t = apply_line_field(p, line);

    switch (BoxKind(kind)) {
        case BoxKind::Plain:
            frame_box(p, x1, y1, x2, y2, t);
            // The fill starts t pixels inside the corner, clear of the frame, so that in XOR no
            // frame pixel is inverted twice.
            fill_box(p, x1 + t, y1 + t, x2 - t, y2 - t);
            break;
        case BoxKind::DoubleFrame: {
            if (m != WriteMode::Xor) {
                // Clear the box first: in write mode 1 this paints it in pixel value 0.
                set_draw_colour(p, c.recorded);
                set_fill_pattern(p, 0);
                fill_box(p, x1, y1, x2, y2);
                // Clearing replaced the colour and the pattern, so both are set again before the
                // frames are drawn.
                set_draw_colour(p, erase ? c.recorded : c.colour);
                apply_pattern_field(p, line);
                apply_line_and_mode_fields(p, line);
            }
            frame_box(p, x1, y1, x2, y2, t);
            // The inner frame leaves a gap of 2 beyond the outer one's thickness: with t = 3 it
            // starts 5 in and the fill 8 in.
            const int g = t + 2;
            frame_box(p, x1 + g, y1 + g, x2 - g, y2 - g, t);
            fill_box(p, x1 + g + t, y1 + g + t, x2 - g - t, y2 - g - t);
            break;
        }
        case BoxKind::Shadow:
            frame_box(p, x1, y1, x2 - 10, y2 - 6, t);
            fill_box(p, x1 + t, y1 + t, x2 - 10 - t, y2 - 6 - t);
            // The shadow ignores the command's own colour; an XOR erase repeats colour 1 so that
            // the second drawing cancels the first.
            set_draw_colour(p, erase && m != WriteMode::Xor ? c.recorded : kShadowColour);
            set_fill_pattern(p, kSolidPattern);
            set_line_thickness(p, 0);
            // The two strips share no pixel, which XOR needs: for a box from 0,0 to 100,50 the
            // right one covers rows 6 to 44 and the bottom one rows 45 to 50.
            fill_box(p, x2 - 9, y1 + 6, x2, y2 - 6);
            fill_box(p, x1 + 10, y2 - 5, x2, y2);
            break;
        case BoxKind::Rounded:
            rounded_box(p, x1, y1, x2, y2);
            break;
        default:  // kinds 4 and 5 draw nothing
            break;
    }
    return Result::GoOn;
}

Result cmd_ellipse(Player& p, Pos line) {
    const auto [x1, y1, x2, y2] = box_of(p, line);
    const ColourFields c = read_colour_fields(p, line);
    apply_pattern_field(p, line);
    apply_line_field(p, line);
    const WriteMode m = apply_mode_field(p, line);
    set_draw_colour(p, p.interp.erase_mode && m != WriteMode::Xor ? c.recorded : c.colour);
    ellipse_shape(p, x1, y1, x2, y2, read(p.course, line, fields::ellipse::start),
                  read(p.course, line, fields::ellipse::end));
    return Result::GoOn;
}

Result cmd_fill(Player& p, Pos line) {
    const ColourFields c = read_colour_fields(p, line);  // the colour at the seed, before
    const bool erase = p.interp.erase_mode != 0;
    // XOR gets no exception here: erasing fills in the recorded colour whatever the mode.
    set_draw_colour(p, erase ? c.recorded : c.colour);
    const int pattern = read(p.course, line, fields::fill::mode_pattern).pattern;
    // A patterned fill leaves a mix of colours behind: it is not undone.
    if (erase && pattern != 0 && pattern != kSolidPattern) return Result::GoOn;
    apply_mode_field(p, line);
    if (pattern == 0) {
        set_fill_pattern(p, kSolidPattern);  // for 'F' pattern 0 means solid
    } else {
        apply_pattern_field(p, line);
    }
    const Point seed = read(p.course, line, draw::at);
    flood_fill_at(p, seed.x, seed.y);
    return Result::GoOn;
}

}  // namespace vorlane
