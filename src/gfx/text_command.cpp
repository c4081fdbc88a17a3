// 'W': a block of text in a box, in a font, with its line advance, character spacing
// and alignment.
#include <string>

#include "course/descriptions.h"
#include "course/field_access.h"
#include "gfx/commands.h"
#include "gfx/draw_fields.h"
#include "gfx/fonts.h"
#include "gfx/primitives.h"
#include "gfx/text_render.h"
#include "player/draw_state.h"
#include "player/player.h"

namespace vorlane {

namespace {

constexpr char kDefaultFont[] = "VORLANE ";

}  // namespace

Result cmd_text(Player& p, Pos line) {
    const auto [x, y] = read(p.course, line, fields::draw::at);
    const auto [box_width, box_height] = read(p.course, line, fields::draw::size);

    WriteMode mode = apply_mode_field(p, line);
    const ColourFields colours = read_colour_fields(p, line);
    const bool erasing = p.interp.erase_mode != 0;

    if (mode == WriteMode::Opaque) {
        set_draw_colour(p, colours.recorded);
        set_fill_pattern(p, kSolidPattern);
        fill_box(p, x, y, x + box_width, y + box_height);
        if (erasing) return Result::GoOn;
        set_write_mode(p, WriteMode::Transparent);
        mode = WriteMode::Transparent;
    }
    // Erasing draws the text over in the colour beneath it; in XOR a second drawing
    // removes it by itself.
    if (erasing && mode != WriteMode::Xor)
        set_text_colours(p, colours.recorded, colours.recorded);
    else
        set_text_colours(p, colours.colour, colours.recorded);

    const std::string name = read(p.course, line, fields::write::font);
    if (font_select(p, name) == -1) {
        if (font_select(p, kDefaultFont) == -1) return Result::GoOn;
        if (p.observer) p.observer->font_fallback(p, name, kDefaultFont);
    }

    if (const int advance = read(p.course, line, fields::write::advance); advance != 0)
        p.fonts.font_line_advance = int16_t(advance);
    const SpacingAlign v = read(p.course, line, fields::write::spacing_align);
    if (v.spacing != 0) p.fonts.font_char_spacing = int16_t(v.spacing);
    p.text.text_align = int16_t(v.align);

    set_left_margin(p, x);
    p.text.line_width = int16_t(box_width * 32);
    const std::string text = read(p.course, line, fields::write::text);
    draw_text(p, int16_t(x * 32), y, text, line);
    return Result::GoOn;
}

}  // namespace vorlane
