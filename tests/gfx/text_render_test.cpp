#include "gfx/text_render.h"

#include <gtest/gtest.h>

#include "gfx/text_fixture.h"

namespace vorlane {
namespace {

struct Text : ::testing::Test, TextFixture {
    Text() { use_font(test_font()); }
};

TEST_F(Text, AdvanceCountsOnlyCharactersWithAGlyph) {
    EXPECT_EQ(char_advance(p, "ab", 2), (3 + 1) * 32 + (4 + 1) * 32);
    EXPECT_EQ(char_advance(p, "aXb", 3), (3 + 1) * 32 + (4 + 1) * 32);  // no 'X'
    EXPECT_EQ(char_advance(p, "ab", 1), 4 * 32);
    EXPECT_EQ(char_advance(p, "ab", 0), 0);
    EXPECT_EQ(char_advance(p, "ab", -3), 0);
    EXPECT_EQ(line_length("ab|c"), 2);
    EXPECT_EQ(line_length("ab~c"), 2);
    EXPECT_EQ(line_length("abc"), 3);
    EXPECT_EQ(line_length("|"), 0);
}

TEST_F(Text, LineStartByAlignment) {
    // "aaa" is 3 * 4 - 1 = 11 pixels wide without the spacing after its last glyph.
    const int w = 11 * 32;
    struct Case {
        int align, line_width;
        const char* text;
        int x, start, extra;
    };
    const Case cases[] = {
        {0, 100 * 32, "aaa|b", 320, 320, 32},
        {1, 100 * 32, "aaa|b", 320, 320 + 100 * 32 - w, 32},
        {1, 2 * 32, "aaa", 3 * 32, 0, 32},  // wider than its box by more than x: at 0
        {3, 100 * 32, "aaa", 320, 320 + (100 * 32 - w) / 2, 32},
        {3, 2 * 32, "aaa", 0, 0, 32},
        // Justified: the free width over the gaps, unless the paragraph or text ends.
        {2, 100 * 32, "aaa|b", 320, 320, (100 * 32 - w) / 2 + 32},
        {2, 100 * 32, "a|b", 320, 320, 100 * 32 - 3 * 32 + 32},
        {2, 100 * 32, "aaa~b", 320, 320, 32},
        {2, 100 * 32, "aaa", 320, 320, 32},
        {2, 100 * 32, "|b", 320, 320, 32},                 // an empty line keeps its spacing
        {2, 5 * 32, "aaa|", 0, 0, (5 * 32 - w) / 2 + 32},  // too wide: squeezed
        {4, 100 * 32, "aaa", 77, 77, 32},
    };
    for (const Case& c : cases) {
        p.text.text_align = int16_t(c.align);
        p.text.line_width = int16_t(c.line_width);
        const LineStart s = line_start(p, c.text, int16_t(c.x));
        EXPECT_EQ(s.x, c.start) << c.align << " " << c.text;
        EXPECT_EQ(s.extra, c.extra) << c.align << " " << c.text;
    }
}

TEST_F(Text, TheSecondLineStartsAtTheMarginOneLineAdvanceLower) {
    paint(0, 0, 200, 100, 0);
    p.draw.write_mode = WriteMode::Transparent;
    p.draw.text_fg = 1;
    set_left_margin(p, 5);
    draw_text(p, 40 * 32, 20, "ab|a");
    EXPECT_EQ(p.text.text_pen_y, 30);
    EXPECT_EQ(p.text.text_pen_x, 5 * 32 + 4 * 32);
    const int ink = map_colour(p.draw, 1), paper = map_colour(p.draw, 0);
    EXPECT_EQ(pixel(40, 20), ink);
    EXPECT_EQ(pixel(43, 20), paper);  // the spacing after 'a'
    EXPECT_EQ(pixel(44, 27), ink);    // 'b'
    EXPECT_EQ(pixel(5, 30), ink);
    EXPECT_EQ(pixel(5, 29), paper);
}

TEST_F(Text, JustifiedLinesSpreadOnlyUntilTheParagraphEnds) {
    paint(0, 0, 200, 100, 0);
    p.draw.write_mode = WriteMode::Transparent;
    p.draw.text_fg = 1;
    p.text.text_align = 2;
    p.text.line_width = 31 * 32;
    set_left_margin(p, 0);
    // Line 1: 'a' 'a' 'a' spread over 31 pixels: 20 free pixels, 10 per gap.
    // Line 2 (ended by "~") and line 3 keep the normal spacing of 1.
    draw_text(p, 0, 0, "aaa|aaa~aaa");
    const int ink = map_colour(p.draw, 1), paper = map_colour(p.draw, 0);
    for (int x : {0, 14, 28}) EXPECT_EQ(pixel(x, 0), ink) << x;
    for (int x : {3, 13, 27, 31}) EXPECT_EQ(pixel(x, 0), paper) << x;
    for (int y : {10, 20}) {
        for (int x : {0, 4, 8, 10}) EXPECT_EQ(pixel(x, y), ink) << x << "," << y;
        for (int x : {3, 7, 11}) EXPECT_EQ(pixel(x, y), paper) << x << "," << y;
    }
}

TEST_F(Text, ThePenRoundsToTheNearestPixel) {
    paint(0, 0, 20, 20, 0);
    p.draw.write_mode = WriteMode::Transparent;
    p.draw.text_fg = 1;
    const int ink = map_colour(p.draw, 1);
    draw_char(p, 47, 0, 'i');
    EXPECT_EQ(pixel(1, 0), ink);
    EXPECT_NE(pixel(2, 0), ink);
    EXPECT_EQ(p.text.text_pen_x, 47 + 2 * 32);
    draw_char(p, 48, 10, 'i');
    EXPECT_NE(pixel(1, 10), ink);
    EXPECT_EQ(pixel(2, 10), ink);
}

TEST_F(Text, SharpSIsDrawnWithTheGlyphAt0x9E) {
    FontFileBuilder b = test_font();
    b.solid(0x9E, 2).solid(0xE1, 6);
    use_font(b, "SHARP");
    paint(0, 0, 100, 20, 0);
    p.draw.write_mode = WriteMode::Transparent;
    p.draw.text_fg = 1;
    const int ink = map_colour(p.draw, 1);
    draw_text(p, 0, 0,
              "\xE1"
              "a");
    EXPECT_EQ(pixel(1, 0), ink);
    EXPECT_NE(pixel(2, 0), ink);  // drawn 2 wide
    EXPECT_EQ(pixel(7, 0), ink);  // 'a' after 6 + 1: its own advance
    EXPECT_EQ(p.text.text_pen_x, (7 + 4) * 32);

    FontFileBuilder without = test_font();
    without.solid(0x9E, 2);
    use_font(without, "NOSHARP");
    paint(0, 0, 100, 20, 0);
    draw_text(p, 0, 0,
              "\xE1"
              "a");
    EXPECT_EQ(pixel(0, 0), ink);  // 'a' right at the start: ß is skipped
    EXPECT_EQ(p.text.text_pen_x, 4 * 32);
}

TEST_F(Text, TheCursorToggledTwiceLeavesTheScreenAsItWas) {
    paint(0, 0, 60, 40, 3);
    const uint64_t before = region_hash(0, 0, 60, 40);
    toggle_text_cursor(p, 10 * 32 + 20, 5);  // rounds to pixel 11: the line at 10
    const int green = map_colour(p.draw, 3);
    EXPECT_NE(pixel(10, 5), green);
    EXPECT_NE(pixel(10, 5 + 8), green);  // cell height + 1 pixels tall
    EXPECT_EQ(pixel(10, 14), green);
    EXPECT_EQ(pixel(11, 5), green);
    toggle_text_cursor(p, 10 * 32 + 20, 5);
    EXPECT_EQ(region_hash(0, 0, 60, 40), before);
    EXPECT_EQ(p.draw.write_mode, WriteMode::Xor);
}

TEST(TextEdges, TextOverTheScreenEdgeIsClipped) {
    for (Display d : {Display::Vga, Display::Hercules}) {
        TextFixture f(d);
        f.use_font(TextFixture::test_font());
        Player& p = f.p;
        const int max_x = p.video.screen_max_x, max_y = p.video.screen_max_y;
        f.paint(0, 0, max_x, max_y, 3);
        p.draw.write_mode = WriteMode::Opaque;
        p.draw.text_fg = 0;
        p.draw.text_bg = 0;  // the whole glyph box in one colour
        // A pen that wraps past 16 bits comes round from the left, as it always did.
        draw_text(p, int16_t(32000), 100, std::string(60, 'W'));
        const uint64_t left_edge = f.region_hash(0, 0, 30, max_y);
        set_left_margin(p, max_x - 3);
        for (int y : {-5, max_y - 3, 1023}) {
            draw_text(p, int16_t((max_x - 3) * 32), y, "WWWW|WWWW");
            draw_text(p, int16_t(1000 * 32), y, "WWWW");
            draw_text(p, int16_t(-40 * 32), y, "a");
        }
        const int paper = map_colour(p.draw, 0);
        EXPECT_EQ(f.pixel(max_x, max_y), paper);  // the part on the screen is drawn
        EXPECT_EQ(f.pixel(max_x - 3, max_y - 3), paper);
        EXPECT_EQ(f.region_hash(0, 0, 30, max_y), left_edge);  // nothing wrapped around
    }
}

struct BitImageCase {
    Display display;
    int mode, fg, bg, paper;
    int ink_pixel, blank_pixel;  // pixel values under the 1 and the 0 bit afterwards
};

class BitImage : public ::testing::TestWithParam<BitImageCase> {};

TEST_P(BitImage, WriteModesOnBothDisplayKinds) {
    const BitImageCase& c = GetParam();
    TextFixture f(c.display);
    f.paint(0, 0, 20, 20, c.paper);
    f.p.draw.write_mode = WriteMode(c.mode);
    f.p.draw.text_fg = int16_t(c.fg);
    f.p.draw.text_bg = int16_t(c.bg);
    const uint8_t image[] = {2, 0, 1, 0, 0x80};  // "#."
    draw_bit_image(f.p, 8, 4, image, sizeof image);
    EXPECT_EQ(f.pixel(8, 4), c.ink_pixel);
    EXPECT_EQ(f.pixel(9, 4), c.blank_pixel);
    EXPECT_EQ(f.pixel(10, 4), f.pixel(7, 4));  // nothing beyond the image's box
    EXPECT_EQ(f.pixel(8, 5), f.pixel(7, 4));
}

// VGA: logical 2 red = pixel 1, 3 green = pixel 2, 4 blue = pixel 4.
// Hercules: logical 0 = pixel 1 (lit), every other colour pixel 0.
INSTANTIATE_TEST_SUITE_P(
    Displays, BitImage,
    ::testing::Values(BitImageCase{Display::Vga, 0, 2, 3, 4, 1, 4},
                      BitImageCase{Display::Vga, 1, 2, 3, 4, 1, 2},
                      BitImageCase{Display::Vga, 2, 2, 3, 4, 1, 4},
                      BitImageCase{Display::Vga, 3, 2, 3, 4, 1 ^ 4, 4},
                      BitImageCase{Display::Hercules, 0, 0, 1, 1, 0, 0},
                      BitImageCase{Display::Hercules, 1, 0, 1, 0, 1, 0},
                      BitImageCase{Display::Hercules, 1, 1, 0, 1, 0, 1},
                      // One pixel value for both colours: a solid box, the letter unseen.
                      BitImageCase{Display::Hercules, 1, 1, 2, 0, 0, 0},
                      BitImageCase{Display::Hercules, 1, 0, 0, 1, 1, 1},
                      BitImageCase{Display::Hercules, 2, 0, 1, 1, 1, 0},
                      BitImageCase{Display::Hercules, 2, 1, 0, 0, 0, 1},
                      BitImageCase{Display::Hercules, 3, 0, 1, 0, 0, 1}));

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

// Damaged fonts: random bytes changed in a real-looking font, each loaded and every
// code drawn. What matters is that nothing reads or writes outside its buffer (run
// under the sanitizers) and that the loader's records stay inside the arena.
TEST(DamagedFonts, LoadAndDrawWithoutLeavingTheirBuffers) {
    TextFixture f;
    FontFileBuilder b = TextFixture::test_font();
    for (int c = 0x80; c < 0x100; c += 7) b.solid(c, 9 + c % 13);
    const std::string good = b.build();
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    std::string all;
    for (int c = 1; c < 256; ++c) all += char(c);
    for (int round = 0; round < 150; ++round) {
        std::string bad = good;
        const int changes = 1 + int(next() % 12);
        for (int i = 0; i < changes; ++i) bad[next() % bad.size()] = char(next());
        if (round % 5 == 0) bad.resize(560 + next() % (bad.size() - 560));
        if (round % 7 == 0) bad[48 + 2 * (next() % 256)] = char(0xFF);  // a far table entry
        const std::string name = "D" + std::to_string(round % 30);
        f.t->write_file("Z:\\VRFONTS\\" + name + ".VRF", bad);
        f.p.fonts.font_count = -1;
        if (font_select(f.p, name) == -1) continue;
        for (int mode = 1; mode <= 3; ++mode) {
            f.p.draw.write_mode = WriteMode(mode);
            f.p.draw.text_fg = 2;
            draw_text(f.p, int16_t(next() % (700 * 32)), int(next() % 500), all);
        }
        for (int c = 1; c < 256; ++c) {
            const Glyph g = glyph_of(f.p, uint8_t(c));
            if (g.width == 0) continue;
            const size_t need = 4 + size_t(g.height) * size_t((g.width + 7) / 8);
            EXPECT_LE(need, g.size) << "round " << round << " code " << c;
        }
    }
}

}  // namespace
}  // namespace vorlane
