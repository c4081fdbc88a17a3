#pragma once
// The drawing state every drawing command sets from its own line: colour, write mode,
// fill pattern, line style and thickness, text colours; the colour translation of
// the display and the palettes.
#include <cstdint>

#include "course/field_values.h"
#include "player/draw_tables.h"

namespace vorlane {

struct Player;

// Which display the colour translation was installed for. Two-colour displays
// (Hercules, CGA) and 16-colour displays (EGA, VGA) differ in colours and palette;
// VGA and EGA also in how palette characters decode.
enum class Display : uint8_t { None, Vga, Ega, Cga, Hercules };

struct DrawState {
    Display display = Display::None;
    std::array<uint8_t, 16> colour_map{};
    std::array<uint8_t, 16> colour_unmap{};
    int16_t xor_colour = 0;

    Palette hw_palette = kPlayerPalette;           // by pixel value: what the screen shows
    Palette course_palette = kCoursePaletteStart;  // by logical colour
    Palette page_palette = kPlayerPalette;         // hw_palette as the last page start left it

    int16_t draw_colour = 0;
    int16_t text_fg = 0;
    int16_t text_bg = 0;
    WriteMode write_mode = WriteMode::Keep;
    int16_t fill_pattern = kSolidPattern;
    uint16_t line_style = 0xFFFF;
    int16_t line_thickness = 0;

    // The pen of thick lines: where the last pen_move or pen_line ended.
    int16_t pen_x = 0;
    int16_t pen_y = 0;
};

// Installs the colour translation of the display (and screen_colours); called by the
// video-mode set-up once a graphics mode is in force. Sends nothing to the hardware.
void install_colour_translation(Player& p, Display display);
bool two_colour_display(const Player& p);

// Pixel value of a logical colour; colours beyond 15 wrap, so no table is overrun.
inline int map_colour(const DrawState& d, int logical) {
    return d.colour_map[logical & 15];
}

void set_draw_colour(Player& p, int colour);
void set_write_mode(Player& p, WriteMode mode);
// Pattern indexes outside the table select pattern 0 (no fill).
void set_fill_pattern(Player& p, int pattern);
void set_line_style(Player& p, uint16_t mask);
void set_line_thickness(Player& p, int thickness);
void set_text_colours(Player& p, int fg, int bg);
// Solid line, thickness 1, write mode 3, the XOR colour.
void reset_draw_state(Player& p);

// The logical colour at a point.
int pixel_colour(Player& p, int x, int y);

}  // namespace vorlane
