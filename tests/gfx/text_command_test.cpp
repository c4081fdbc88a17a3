#include <gtest/gtest.h>

#include "gfx/text_fixture.h"
#include "gfx/text_render.h"
#include "support/course_builder.h"
#include "support/run_command.h"

namespace vorlane {
namespace {

// A 'W' line: box at (x, y) of w x h, colours, write mode, overrides, font and text.
std::string w_line(int x, int y, int fg, int recorded, int mode, int w, int h, int advance, int v13,
                   const std::string& font, const std::string& text) {
    return Cmd('W')
        .at(1, point(x, y))
        .at(5, small(fg))
        .at(6, small(recorded))
        .at(7, small(mode))
        .at(8, point(w, h))
        .at(12, small(advance))
        .at(13, small(v13))
        .at(14, (font + "        ").substr(0, 8))
        .text(22, text);
}

struct TextCommand : ::testing::Test, TextFixture {
    TextCommand() { use_font(test_font(), "VORLANE"); }
    Pos put(const std::string& line) {
        t->load_text(line + "\n");
        return 0;
    }
    int run(const std::string& line, bool erase = false) {
        p.interp.erase_mode = erase ? 1 : 0;
        Pos at = put(line);
        return int(run_command(p, at));
    }
    int run_again_erasing() {
        p.interp.erase_mode = 1;
        return int(run_command(p, 0));
    }
};

TEST_F(TextCommand, ARunRecordsTheColourUnderTheTextEvenOverAnotherRecord) {
    paint(0, 0, 100, 50, 2);  // red
    ASSERT_EQ(run(w_line(10, 10, 1, 7, 2, 80, 20, 0, 0, "VORLANE", "ab")), 1);
    EXPECT_EQ(p.course.at(6), 32 + 2);
    EXPECT_EQ(pixel(10, 10), map_colour(p.draw, 1));
}

TEST_F(TextCommand, EraseModeRemovesTheTextInEveryWriteMode) {
    for (int mode = 0; mode <= 3; ++mode) {
        paint(0, 0, 100, 50, 4);
        const uint64_t before = region_hash(0, 0, 100, 50);
        run(w_line(10, 10, 1, 0, mode, 60, 12, 0, 0, "VORLANE", "abab"));
        EXPECT_NE(region_hash(0, 0, 100, 50), before) << mode;
        run_again_erasing();
        if (mode == 1) {
            // The box was filled in the recorded colour; no text is drawn.
            EXPECT_EQ(pixel(10 + 60, 10 + 12), map_colour(p.draw, 4));
        }
        EXPECT_EQ(region_hash(0, 0, 100, 50), before) << mode;
    }
}

TEST_F(TextCommand, WriteModeOneFillsTheBoxThenDrawsTransparently) {
    paint(0, 0, 100, 50, 4);
    run(w_line(10, 10, 1, 0, 1, 30, 12, 0, 0, "VORLANE", "a"));
    EXPECT_EQ(p.draw.write_mode, WriteMode::Transparent);
    EXPECT_EQ(pixel(10, 10), map_colour(p.draw, 1));
    EXPECT_EQ(pixel(40, 22), map_colour(p.draw, 4));  // both corners of the box
    EXPECT_EQ(pixel(41, 22), map_colour(p.draw, 4));
    EXPECT_EQ(pixel(13, 10), map_colour(p.draw, 4));  // the colour that was under (10, 10)
}

TEST_F(TextCommand, PositionsTwelveAndThirteenOverrideTheFont) {
    struct Case {
        int advance, v13, line_advance, spacing, align;
    };
    const Case cases[] = {
        {0, 0, 10, 1, 0},   // the font's own metrics
        {15, 0, 15, 1, 0},  // line advance from position 12
        {0, 1, 10, 1, 1},   // 0x21: keeps the spacing, right-aligned
        {0, 7, 10, 1, 1},   // 0x27: spacing 1, right-aligned
        {0, 14, 10, 2, 2},  // spacing 2, justified
        {0, 3, 10, 1, 3},
    };
    for (const Case& c : cases) {
        run(w_line(0, 0, 1, 0, 2, 100, 10, c.advance, c.v13, "VORLANE", "a|a"));
        EXPECT_EQ(p.fonts.font_line_advance, c.line_advance) << c.v13;
        EXPECT_EQ(p.fonts.font_char_spacing, c.spacing) << c.v13;
        EXPECT_EQ(p.text.text_align, c.align) << c.v13;
        EXPECT_EQ(p.text.text_pen_y, c.line_advance) << c.v13;
        EXPECT_EQ(p.text.line_width, 100 * 32);
        EXPECT_EQ(p.text.left_margin, 0);
    }
}

TEST_F(TextCommand, AnUnknownOrBlankFontNameFallsBackToTheDefault) {
    FontFileBuilder other = test_font();
    other.line_advance = 30;
    use_font(other, "OTHER");
    for (const char* name : {"        ", "NONESUCH"}) {
        run(w_line(0, 0, 1, 0, 2, 100, 10, 0, 0, name, "a"));
        EXPECT_EQ(p.fonts.font_line_advance, 10) << name;  // VORLANE's, not OTHER's
    }
    run(w_line(0, 0, 1, 0, 2, 100, 10, 0, 0, "other", "a"));
    EXPECT_EQ(p.fonts.font_line_advance, 30);
}

TEST_F(TextCommand, WithoutAnyFontOnlyTheBoxOfWriteModeOneIsDrawn) {
    auto fresh = std::make_unique<TextFixture>();  // no VORLANE font anywhere
    Player& q = fresh->p;
    fresh->paint(0, 0, 100, 50, 4);
    fresh->t->load_text(w_line(10, 10, 1, 2, 1, 30, 12, 0, 0, "NONESUCH", "aaa") + "\n");
    q.interp.erase_mode = 1;  // the recorded colour (red) fills the box
    EXPECT_EQ(run_command(q, 0), Result::GoOn);
    EXPECT_EQ(fresh->pixel(10, 10), map_colour(q.draw, 2));
    q.interp.erase_mode = 0;
    fresh->paint(0, 0, 100, 50, 4);
    EXPECT_EQ(run_command(q, 0), Result::GoOn);
    EXPECT_EQ(fresh->pixel(10, 10), map_colour(q.draw, 4));  // box only, no letters
    EXPECT_FALSE(q.fonts.font_selected);
}

TEST_F(TextCommand, AShortLineHasNoText) {
    // A line that ends inside the font name does not draw the next line's bytes.
    t->load_text(
        Cmd('W').at(1, point(10, 10)).at(5, small(1)).at(7, small(2)).at(8, point(50, 9)).str() +
        "\naaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n");
    paint(0, 0, 100, 50, 4);
    p.interp.erase_mode = 0;
    run_command(p, 0);
    EXPECT_EQ(pixel(10, 10), map_colour(p.draw, 4));
    EXPECT_EQ(p.text.text_pen_x, 10 * 32);
}

}  // namespace
}  // namespace vorlane
