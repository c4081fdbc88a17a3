/*
 * Records the drawing settings in p.draw and passes them on to the graphics library. Colours are
 * mapped for the display on their way to the library and mapped back when a pixel is read.
 * install_colour_translation() has to come first, because it stores the maps and the XOR colour
 * the other functions use.
 */
#include "player/draw_state.h"

#include "player/player.h"

namespace vorlane {

void install_colour_translation(Player& p, Display display) {
    const bool two = display == Display::Cga || display == Display::Hercules;
    const ColourTranslation& t = two ? kTwoColours : kSixteenColours;
    p.draw.display = display;
    p.draw.colour_map = t.colour_map;
    p.draw.colour_unmap = t.colour_unmap;
    p.draw.xor_colour = t.xor_colour;
    p.video.screen_colours = t.screen_colours;
}

bool two_colour_display(const Player& p) {
    return p.draw.display == Display::Cga || p.draw.display == Display::Hercules;
}

void set_draw_colour(Player& p, int colour) {
    // On two-colour displays XOR draws in the pinned colour, so that it inverts.
    if (two_colour_display(p) && p.draw.write_mode == WriteMode::Xor) return;
    p.draw.draw_colour = int16_t(colour);
    p.m.gfx.set_colour(map_colour(p.draw, colour));
}

void set_write_mode(Player& p, WriteMode mode) {
    p.draw.write_mode = mode;
    if (mode != WriteMode::Keep) p.m.gfx.set_write_mode(kWriteModeTable[int(mode) & 3]);
    if (two_colour_display(p) && mode == WriteMode::Xor) {
        p.draw.draw_colour = p.draw.xor_colour;
        // Colour 1 XORed onto one-bit pixels turns 0 into 1 and 1 into 0. It goes to the library
        // directly, because set_draw_colour() returns early in this state.
        p.m.gfx.set_colour(1);
    }
}

void set_fill_pattern(Player& p, int pattern) {
    // An index out of range falls back to 0, and that 0 is what gets recorded.
    if (pattern < 0 || pattern >= kFillMaskCount) pattern = 0;
    p.m.gfx.set_fill_mask(pattern == kSolidPattern ? nullptr : kFillMasks[pattern].data());
    p.draw.fill_pattern = int16_t(pattern);
}

void set_line_style(Player& p, uint16_t mask) {
    p.m.gfx.set_line_style(mask);
    p.draw.line_style = mask;
}

void set_line_thickness(Player& p, int thickness) {
    p.draw.line_thickness = int16_t(thickness);
}

void set_text_colours(Player& p, int fg, int bg) {
    set_draw_colour(p, fg);
    p.draw.text_fg = int16_t(fg);
    p.draw.text_bg = int16_t(bg);
}

void reset_draw_state(Player& p) {
    set_line_style(p, 0xFFFF);
    set_line_thickness(p, 1);
    // The mode comes before the colour: on two-colour displays it pins the colour itself and the
    // next call does nothing; with sixteen colours the next call sets it.
    set_write_mode(p, WriteMode::Xor);
    set_draw_colour(p, p.draw.xor_colour);
}

int pixel_colour(Player& p, int x, int y) {
    return p.draw.colour_unmap[p.m.gfx.get_pixel(x, y) & 15];
}

}  // namespace vorlane
