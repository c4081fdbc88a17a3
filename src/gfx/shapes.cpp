#include "course/encodings.h"
#include "gfx/commands.h"
#include "gfx/draw_fields.h"
#include "gfx/primitives.h"
#include "shell/draw_state.h"
#include "shell/player.h"

namespace vorlane {
namespace {

// Fields of the shape lines besides the standard ones.
constexpr Pos kCorner = 1;
constexpr Pos kSize = 8;
constexpr Pos kModeAndPattern = 7;
constexpr Pos kBoxKind = 13;
constexpr Pos kStartAngle = 13;
constexpr Pos kEndAngle = 15;

enum BoxKind { kPlain = 0, kDoubleFrame = 1, kShadow = 2, kRounded = 3 };
constexpr int kShadowColour = 1;

struct Box {
    int x1, y1, x2, y2;
};
Box box_of(const Player& p, Pos line) {
    const Point corner = decode_point(p.course, line + kCorner);
    const Point size = decode_point(p.course, line + kSize);
    return {corner.x, corner.y, corner.x + size.x, corner.y + size.y};
}

}  // namespace

int cmd_box(Player& p, Pos line) {
    const auto [x1, y1, x2, y2] = box_of(p, line);
    const ColourFields c = read_colour_fields(p, line);
    const int m = apply_mode_field(p, line);
    const int kind = uint16_t(decode_small(p.course, line + kBoxKind)) % 6;
    const bool erase = p.interp.erase_mode != 0;
    // A second XOR removes the figure; other modes erase in the recorded colour.
    const int colour = erase && m != 3 ? c.recorded : c.colour;
    set_draw_colour(p, colour);
    apply_pattern_field(p, line);
    const int t = apply_line_field(p, line);

    switch (kind) {
        case kPlain:
            frame_box(p, x1, y1, x2, y2, t);
            fill_box(p, x1 + t, y1 + t, x2 - t, y2 - t);
            break;
        case kDoubleFrame: {
            if (m != 3) {
                // Clear the box first: in write mode 1 this paints it in pixel value 0.
                set_draw_colour(p, c.recorded);
                set_fill_pattern(p, 0);
                fill_box(p, x1, y1, x2, y2);
                set_draw_colour(p, erase ? c.recorded : c.colour);
                apply_pattern_field(p, line);
                apply_line_and_mode_fields(p, line);
            }
            frame_box(p, x1, y1, x2, y2, t);
            const int g = t + 2;
            frame_box(p, x1 + g, y1 + g, x2 - g, y2 - g, t);
            fill_box(p, x1 + g + t, y1 + g + t, x2 - g - t, y2 - g - t);
            break;
        }
        case kShadow:
            frame_box(p, x1, y1, x2 - 10, y2 - 6, t);
            fill_box(p, x1 + t, y1 + t, x2 - 10 - t, y2 - 6 - t);
            set_draw_colour(p, erase && m != 3 ? c.recorded : kShadowColour);
            set_fill_pattern(p, kSolidPattern);
            set_line_thickness(p, 0);
            fill_box(p, x2 - 9, y1 + 6, x2, y2 - 6);
            fill_box(p, x1 + 10, y2 - 5, x2, y2);
            break;
        case kRounded:
            rounded_box(p, x1, y1, x2, y2);
            break;
        default:  // kinds 4 and 5 draw nothing
            break;
    }
    return 1;
}

int cmd_ellipse(Player& p, Pos line) {
    const auto [x1, y1, x2, y2] = box_of(p, line);
    const ColourFields c = read_colour_fields(p, line);
    apply_pattern_field(p, line);
    apply_line_field(p, line);
    const int m = apply_mode_field(p, line);
    set_draw_colour(p, p.interp.erase_mode && m != 3 ? c.recorded : c.colour);
    ellipse_shape(p, x1, y1, x2, y2, decode_base96(p.course, line + kStartAngle),
                  decode_base96(p.course, line + kEndAngle));
    return 1;
}

int cmd_fill(Player& p, Pos line) {
    const ColourFields c = read_colour_fields(p, line);  // the colour at the seed, before
    const bool erase = p.interp.erase_mode != 0;
    set_draw_colour(p, erase ? c.recorded : c.colour);
    const int pattern = decode_small(p.course, line + kModeAndPattern) >> 2;
    // A patterned fill leaves a mix of colours behind: it is not undone.
    if (erase && pattern != 0 && pattern != kSolidPattern) return 1;
    apply_mode_field(p, line);
    if (pattern == 0) {
        set_fill_pattern(p, kSolidPattern);  // for 'F' pattern 0 means solid
    } else {
        apply_pattern_field(p, line);
    }
    const Point seed = decode_point(p.course, line + kCorner);
    flood_fill_at(p, seed.x, seed.y);
    return 1;
}

}  // namespace vorlane
