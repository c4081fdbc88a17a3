/*
 * Runs palette lines and checks three places after each: the colour on the display, the stored
 * course_palette and the text of the line itself. The line is its own undo record: a forward run
 * writes the old colours into it and a run in erase mode reads them back, so erasing needs a
 * forward run first. Colours 0 and 1 get tests of their own because changing one depends on the
 * other.
 */
#include "gfx/palette.h"

#include <gtest/gtest.h>

#include "gfx/draw_fixture.h"
#include "support/run_command.h"

namespace vorlane {
namespace {

// A palette line: groups of index, three recorded characters and the new colour.
std::string palette_line(std::initializer_list<std::pair<int, const char*>> groups) {
    std::string s = "a";
    for (auto [i, rgb] : groups) s += small(i) + "   " + rgb;
    return s;
}

// Goes through colour_map because the display is indexed by hardware colour, while palette lines
// and course_palette use logical ones.
PaletteColour shown(DrawFixture& d, int logical) {
    return d.p.m.video.palette(d.p.draw.colour_map[logical]);
}

TEST(Palette, SetsColourAndRecordsTheOldOneInTheLine) {
    DrawFixture d(Display::Vga);
    // A component is written as the character 32 above its value: '!' is 33 and so 1, 'O' is 79
    // and so 47.
    const Pos line = d.put_line(palette_line({{2, "!\"#"}, {3, "?O_"}}));
    EXPECT_EQ(run_command(d.p, line), Result::GoOn);
    EXPECT_EQ(shown(d, 2), rgb(1, 2, 3));
    EXPECT_EQ(d.p.draw.course_palette[2], rgb(1, 2, 3));
    EXPECT_EQ(d.p.draw.hw_palette[d.p.draw.colour_map[3]], rgb(31, 47, 63));
    EXPECT_EQ(d.line_text(line), "a\"_  !\"## _ ?O_");
    // Erase mode puts back what was recorded.
    d.p.interp.erase_mode = 1;
    run_command(d.p, line);
    EXPECT_EQ(shown(d, 2), rgb(63, 0, 0));
    EXPECT_EQ(shown(d, 3), rgb(0, 63, 0));
    EXPECT_EQ(d.p.draw.course_palette[3], rgb(0, 63, 0));
}

TEST(Palette, ColourOneKeepsAwayFromTheBackground) {
    // 'K' stands for 43, and 63 - 43 = 20 is still too close; 'J' stands for 42 and passes.
    DrawFixture d(Display::Vga);
    // Within 20 of white (colour 0): refused, nothing changes.
    run_command(d.p, d.put_line(palette_line({{1, "KKK"}})));
    EXPECT_EQ(shown(d, 1), rgb(0, 0, 0));
    EXPECT_EQ(d.p.draw.course_palette[1], rgb(0, 0, 0));
    // 21 away is allowed.
    run_command(d.p, d.put_line(palette_line({{1, "JJJ"}})));
    EXPECT_EQ(shown(d, 1), rgb(42, 42, 42));
}

TEST(Palette, NewBackgroundTurnsColourOneToItsContrastFirst) {
    DrawFixture d(Display::Vga);
    // A black background: colour 1 (black) becomes white first.
    run_command(d.p, d.put_line(palette_line({{0, "   "}})));
    EXPECT_EQ(shown(d, 0), rgb(0, 0, 0));
    EXPECT_EQ(shown(d, 1), rgb(63, 63, 63));
    // Back to white: colour 1, now within 20 of white, turns black before colour 0 is set.
    run_command(d.p, d.put_line(palette_line({{0, "___"}})));
    EXPECT_EQ(shown(d, 1), rgb(0, 0, 0));
    EXPECT_EQ(shown(d, 0), rgb(63, 63, 63));
    EXPECT_EQ(d.p.draw.course_palette[1], rgb(0, 0, 0));
    // Mixed characters: components below '@' give 63, the others 0.
    run_command(d.p, d.put_line(palette_line({{1, " _ "}, {0, "#P%"}})));
    // Colour 1 was just set to 0, 63, 0, at most 15 away from this background in each component,
    // so it turns to the contrast.
    EXPECT_EQ(shown(d, 0), rgb(3, 48, 5));
    EXPECT_EQ(shown(d, 1), rgb(63, 0, 63));
}

TEST(Palette, EgaComponentsHaveFourLevels) {
    DrawFixture d(Display::Ega);
    struct Case {
        const char* chars;
        PaletteColour colour;
    };
    const Case cases[] = {
        {"5?5", rgb(21, 21, 21)},
        {" /0", rgb(0, 0, 21)},
        {"@O_", rgb(42, 42, 63)},
        {"P_J", rgb(63, 63, 42)},
    };
    // Each component drops to 21 times its full sixteens: '/' is 15 and gives 0, '0' is 16 and
    // gives 21, 'O' is 47 and gives 42.
    for (const Case& c : cases) {
        const Pos line = d.put_line(palette_line({{4, c.chars}}));
        run_command(d.p, line);
        EXPECT_EQ(shown(d, 4), c.colour) << c.chars;
        EXPECT_EQ(d.p.draw.course_palette[4], c.colour) << c.chars;
    }
    // Recorded colours are written as the level characters " ", "5", "J", "_".
    const Pos line = d.put_line(palette_line({{4, "   "}}));
    run_command(d.p, line);
    EXPECT_EQ(d.line_text(line).substr(2, 3), "__J");
}

TEST(Palette, TwoColourDisplaysOnlyRecord) {
    DrawFixture d(Display::Cga);
    const PaletteColour before = d.p.m.video.palette(0);
    const Pos line = d.put_line(palette_line({{1, "___"}, {5, "___"}}));
    run_command(d.p, line);
    EXPECT_EQ(d.p.m.video.palette(0), before);
    EXPECT_EQ(d.p.draw.course_palette[1], rgb(0, 0, 0));
    EXPECT_EQ(d.line_text(line).substr(0, 8), "a!   ___") << "colour 1's black is recorded";
    EXPECT_EQ(d.line_text(line).substr(8, 4), "%   ")
        << "indexes past the display's colours are skipped";
}

TEST(Palette, GroupCutShortByTheLineEndIsLeftAlone) {
    DrawFixture d(Display::Vga);
    // A group takes seven characters. The second has only three here, so recording its old colour
    // would run past the end of the line.
    const Pos line = d.put_line("a\"   ___#  ");
    const Pos next = d.put_line("B@@@@");
    run_command(d.p, line);
    EXPECT_EQ(shown(d, 2), rgb(63, 63, 63));
    EXPECT_EQ(d.line_text(line), "a\"_  ___#  ");
    EXPECT_EQ(d.line_text(next), "B@@@@");
}

}  // namespace
}  // namespace vorlane
