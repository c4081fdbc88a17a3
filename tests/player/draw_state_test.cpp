/*
 * Checks that the player's drawing state and the graphics library stay in step. The tests build a
 * DrawFixture for one display, change the state through the player's functions, then compare the
 * values in d.p.draw with those that reached d.p.m.gfx, or with pixels read back. The two sets of
 * numbers differ: on VGA draw colour 1 is library colour 15, and on two-colour displays 0 is pixel
 * value 1. Some settings come from packed fields of a course line, which the apply functions take
 * apart. Line settings must be made before pen_move and pen_line use them.
 */
#include "course/descriptions.h"
#include "gfx/draw_fields.h"
#include "player/draw_state.h"

#include <gtest/gtest.h>

#include "gfx/draw_fixture.h"
#include "gfx/primitives.h"

namespace vorlane {
namespace {

// Two-colour displays draw XOR with pixel value 1, since XOR with 0 would change nothing. While
// the mode lasts, the draw colour stays 0 and set_draw_colour has no effect. Afterwards 5 is
// accepted, and like other dark colours it becomes pixel value 0.
TEST(DrawState, TwoColourXorPinsTheColour) {
    DrawFixture d(Display::Hercules);
    set_write_mode(d.p, WriteMode::Xor);
    EXPECT_EQ(d.p.draw.draw_colour, 0);
    EXPECT_EQ(d.p.m.gfx.colour(), 1);
    set_draw_colour(d.p, 5);
    EXPECT_EQ(d.p.draw.draw_colour, 0);
    EXPECT_EQ(d.p.m.gfx.colour(), 1);
    // Leaving XOR frees the colour again.
    set_write_mode(d.p, WriteMode::Transparent);
    set_draw_colour(d.p, 5);
    EXPECT_EQ(d.p.draw.draw_colour, 5);
    EXPECT_EQ(d.p.m.gfx.colour(), 0);
}

TEST(DrawState, PixelColourOnTwoColourDisplays) {
    DrawFixture d(Display::Cga);
    EXPECT_EQ(pixel_colour(d.p, 5, 5), 0) << "the white page is lit, pixel value 1";
    d.paint(0, 0, 10, 10, 7);
    EXPECT_EQ(d.pixel(5, 5), 0);
    // The colour comes back as 1 and not as 7: one bit per pixel can't hold the number it was
    // painted with.
    EXPECT_EQ(pixel_colour(d.p, 5, 5), 1);
}

TEST(DrawState, ResetDrawsInXor) {
    DrawFixture d(Display::Vga);
    // An unusual style is set first, so that the solid 0xFFFF below must come from the reset.
    set_line_style(d.p, 0x1234);
    reset_draw_state(d.p);
    EXPECT_EQ(d.p.draw.line_style, 0xFFFF);
    EXPECT_EQ(d.p.m.gfx.get_line_style(), 0xFFFF);
    EXPECT_EQ(d.p.draw.line_thickness, 1);
    EXPECT_EQ(d.p.draw.write_mode, WriteMode::Xor);
    EXPECT_EQ(d.p.m.gfx.write_mode(), Gfx::kXor);
    EXPECT_EQ(d.p.draw.draw_colour, 1);
    EXPECT_EQ(d.p.m.gfx.colour(), 15);
}

TEST(DrawState, LineFieldWithThicknessZeroDrawsNoLines) {
    DrawFixture d(Display::Vga);
    for (int style = 0; style < 6; ++style) {
        // The field holds the line style above the low four bits and the thickness in them.
        // Thickness 0 overrides any style: the style becomes 0, so no pixel is drawn.
        const Pos line = d.put_line(Cmd('v').at(fields::draw::line, small(style << 4 | 0)));
        EXPECT_EQ(apply_line_field(d.p, line), 0);
        EXPECT_EQ(d.p.draw.line_style, 0) << style;
        pen_move(d.p, 0, 0);
        pen_line(d.p, 20, 0);
        EXPECT_EQ(d.pixel(10, 0), 0) << style;
        EXPECT_EQ(d.p.draw.pen_x, 20) << "the pen moves anyway";
    }
    // Style 3 and thickness 2: the thickness is returned, and the style goes into the state as its
    // 16-bit pattern.
    const Pos line = d.put_line(Cmd('v').at(fields::draw::line, small(3 << 4 | 2)));
    EXPECT_EQ(apply_line_field(d.p, line), 2);
    EXPECT_EQ(d.p.draw.line_style, 0xF0F0);
}

TEST(DrawState, ModeAndPatternField) {
    DrawFixture d(Display::Vga);
    // The low two bits are the write mode and the bits above them the pattern, so 4 << 2 | 1 is
    // pattern 4 in mode 1, Opaque.
    const Pos line = d.put_line(Cmd('B').at(fields::draw::mode_pattern, small(4 << 2 | 1)));
    EXPECT_EQ(apply_mode_field(d.p, line), WriteMode::Opaque);
    EXPECT_EQ(apply_pattern_field(d.p, line), 4);
    ASSERT_NE(d.p.m.gfx.get_fill_mask(), nullptr);
    EXPECT_EQ(d.p.m.gfx.get_fill_mask()[0], 0xAA);
    // Pattern 8 is solid, which the library expresses as no mask at all.
    const Pos solid = d.put_line(Cmd('B').at(fields::draw::mode_pattern, small(8 << 2)));
    apply_pattern_field(d.p, solid);
    EXPECT_EQ(d.p.m.gfx.get_fill_mask(), nullptr);
}

// A thick line is drawn as parallel one-pixel lines, shifted vertically if the line is flat. At x
// = 30 the line from (10, 20) to (50, 24) is at y = 22; thickness 2 adds the row below, 3 also the
// row above, and 9 gives no more than four rows, 21 to 24.
TEST(ThickLines, ParallelLinesAcrossTheMainDirection) {
    struct Case {
        int thickness, x1, y1, x2, y2;
        // The dark probes lie directly beside the lit ones, so a line that is one pixel too thick
        // fails as well.
        std::vector<std::pair<int, int>> lit, dark;  // probes at the middle of the line
    };
    const Case cases[] = {
        {1, 10, 20, 50, 24, {{30, 22}}, {{30, 23}, {30, 21}}},
        {2, 10, 20, 50, 24, {{30, 22}, {30, 23}}, {{30, 21}}},
        {3, 10, 20, 50, 24, {{30, 21}, {30, 22}, {30, 23}}, {{30, 24}, {30, 20}}},
        {9, 10, 20, 50, 24, {{30, 21}, {30, 22}, {30, 23}, {30, 24}}, {{30, 25}, {30, 20}}},
        // Steep and diagonal lines are thickened horizontally.
        {4, 20, 10, 20, 50, {{19, 30}, {20, 30}, {21, 30}, {22, 30}}, {{18, 30}, {23, 30}}},
        {4, 10, 10, 50, 50, {{29, 30}, {30, 30}, {31, 30}, {32, 30}}, {{28, 30}, {33, 30}}},
    };
    for (const Case& c : cases) {
        DrawFixture d(Display::Vga);
        set_write_mode(d.p, WriteMode::Transparent);
        set_draw_colour(d.p, 1);
        set_line_style(d.p, 0xFFFF);
        set_line_thickness(d.p, c.thickness);
        pen_move(d.p, c.x1, c.y1);
        pen_line(d.p, c.x2, c.y2);
        for (auto [x, y] : c.lit)
            EXPECT_EQ(d.pixel(x, y), 15) << c.thickness << ": " << x << "," << y;
        for (auto [x, y] : c.dark)
            EXPECT_EQ(d.pixel(x, y), 0) << c.thickness << ": " << x << "," << y;
        // The pen ends on the requested point and not at the end of one of the shifted lines, so a
        // following line joins up.
        EXPECT_EQ(d.p.draw.pen_x, c.x2);
        EXPECT_EQ(d.p.draw.pen_y, c.y2);
    }
}

}  // namespace
}  // namespace vorlane
