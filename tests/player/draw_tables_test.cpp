#include "player/draw_tables.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

TEST(DrawTables, FillMasksAreTheDrawnBits) {
    struct Case {
        int index;
        FillMask rows;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {1, {0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11}},
        {4, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
        {8, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {9, {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}},
        {19, {0x77, 0x98, 0xF8, 0xF8, 0x77, 0x89, 0x8F, 0x8F}},
        {22, {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}},
        {23, {0x08, 0x1C, 0x3E, 0x7F, 0xFF, 0x7F, 0x3E, 0x1C}},
    };
    for (const Case& c : cases) EXPECT_EQ(kFillMasks[c.index], c.rows) << "pattern " << c.index;
}

TEST(DrawTables, ColourTranslationsAreInverse) {
    // Every pixel value of a 16-colour display comes back as the logical colour that
    // maps to it; logical colour 0 is white and 1 black with the player's palette.
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(kSixteenColours.colour_unmap[kSixteenColours.colour_map[c]], c);
    }
    EXPECT_EQ(kPlayerPalette[kSixteenColours.colour_map[0]], rgb(63, 63, 63));
    EXPECT_EQ(kPlayerPalette[kSixteenColours.colour_map[1]], rgb(0, 0, 0));
    EXPECT_EQ(kSixteenColours.colour_map[kSixteenColours.xor_colour], 15);
    EXPECT_EQ(kTwoColours.colour_map[kTwoColours.xor_colour], 1);
    // With the player's palette, course_palette[i] is what logical colour i shows,
    // except for 11 and 14, whose start values are each other's (dark green, dark yellow).
    for (int c = 0; c < 16; ++c) {
        const int shown = c == 11 ? 14 : c == 14 ? 11 : c;
        EXPECT_EQ(kPlayerPalette[kSixteenColours.colour_map[shown]], kCoursePaletteStart[c]) << c;
    }
}

}  // namespace
}  // namespace vorlane
