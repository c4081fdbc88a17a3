#pragma once
// The fixed tables of the drawing state: colour translations for the two display
// kinds, the palettes, write modes, line styles and the 24 fill masks.
#include <array>
#include <cstdint>

#include "platform/gfx.h"

namespace vorlane {

// A colour of the palette: 0x00BBGGRR with 6-bit components.
using PaletteColour = uint32_t;
using Palette = std::array<PaletteColour, 16>;
using FillMask = std::array<uint8_t, 8>;  // rows top down, bit 7 the leftmost pixel

constexpr PaletteColour rgb(int red, int green, int blue) {
    return PaletteColour(red) | PaletteColour(green) << 8 | PaletteColour(blue) << 16;
}
constexpr int colour_component(PaletteColour c, int k) {
    return int(c >> (8 * k)) & 0xFF;
}

// How logical colours 0..15 become pixel values on one kind of display, and back.
struct ColourTranslation {
    std::array<uint8_t, 16> colour_map;    // logical colour -> pixel value
    std::array<uint8_t, 16> colour_unmap;  // pixel value -> logical colour
    int16_t xor_colour;                    // logical colour whose pixel value has all bits set
    int16_t screen_colours;
};

extern const ColourTranslation kSixteenColours;
extern const ColourTranslation kTwoColours;

// hw_palette at program start (by pixel value); also what a page restores.
extern const Palette kPlayerPalette;
// course_palette at program start (by logical colour).
extern const Palette kCoursePaletteStart;
// The adapter's standard palette, given back when graphics ends.
extern const Palette kDefaultPalette;

// Library write mode for write modes 1..3; mode 0 leaves the library's mode alone.
constexpr int kWriteModeTable[4] = {0, Gfx::kReplace, Gfx::kReplace, Gfx::kXor};

constexpr int kLineStyleCount = 10;
extern const std::array<uint16_t, kLineStyleCount> kLineStyles;

constexpr int kFillMaskCount = 24;
constexpr int kSolidPattern = 8;
extern const std::array<FillMask, kFillMaskCount> kFillMasks;

}  // namespace vorlane
