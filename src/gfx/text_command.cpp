// 'W': a block of text in a box. Positions: x 1-2, y 3-4 (10-bit), colour 5, recorded
// colour 6, write mode 7, box width 8-9 and height 10-11 (10-bit), line advance 12,
// spacing and alignment 13, font name 14-21, text from 22 on.
#include <string>

#include "course/encodings.h"
#include "gfx/commands.h"
#include "gfx/draw_fields.h"
#include "gfx/primitives.h"
#include "gfx/text_render.h"
#include "media/fonts.h"
#include "shell/draw_state.h"
#include "shell/player.h"

namespace vorlane {

namespace {

constexpr Pos kFontName = 14;
constexpr Pos kText = 22;
constexpr char kDefaultFont[] = "VORLANE ";

}  // namespace

int cmd_text(Player& p, Pos line) {
    const int x = decode_10bit(p.course, line + 1);
    const int y = decode_10bit(p.course, line + 3);
    const int box_width = decode_10bit(p.course, line + 8);
    const int box_height = decode_10bit(p.course, line + 10);

    int mode = apply_mode_field(p, line);
    const ColourFields colours = read_colour_fields(p, line);
    const bool erasing = p.interp.erase_mode != 0;

    if (mode == 1) {
        set_draw_colour(p, colours.recorded);
        set_fill_pattern(p, kSolidPattern);
        fill_box(p, x, y, x + box_width, y + box_height);
        if (erasing) return 1;
        set_write_mode(p, 2);
        mode = 2;
    }
    // Erasing draws the text over in the colour beneath it; in XOR a second drawing
    // removes it by itself.
    if (erasing && mode != 3)
        set_text_colours(p, colours.recorded, colours.recorded);
    else
        set_text_colours(p, colours.colour, colours.recorded);

    std::string name;
    for (Pos i = 0; i < 8; ++i) name += char(p.course.at(line + kFontName + i));
    if (font_select(p, name) == -1) {
        if (font_select(p, kDefaultFont) == -1) return 1;
        if (p.observer) p.observer->font_fallback(p, name, kDefaultFont);
    }

    if (const int advance = decode_small(p.course, line + 12); advance != 0)
        p.fonts.font_line_advance = int16_t(advance);
    const SmallPair v = decode_pair(p.course, line + 13);  // spacing, alignment
    if (v.high != 0) p.fonts.font_char_spacing = int16_t(v.high);
    p.text.text_align = int16_t(v.low);

    set_left_margin(p, x);
    p.text.line_width = int16_t(box_width * 32);
    // A line that ends before the text field has no text (not the next line's bytes).
    const std::string text =
        p.course.line_length(line) > kText ? p.course.text_from(line + kText) : std::string();
    draw_text(p, int16_t(x * 32), y, text);
    return 1;
}

}  // namespace vorlane
