/*
 * Draws boxes, ellipses, arcs and fills by running course lines through run_command, then checks
 * single pixels or a hash of a screen region. Fields holds the numbers of one line, shape_line
 * spells them out for assembled_line, and the run helpers put the result into a DrawFixture and
 * execute it. A drawn box or fill also records the colour under its position in the line itself,
 * and erase mode draws with that record, so drawing and erasing have to use the same stored line.
 * Commands take logical colours while pixel() returns pixel values, which is why expectations go
 * through draw.colour_map.
 */
#include <gtest/gtest.h>

#include "gfx/draw_fixture.h"
#include "gfx/gfx_canvas.h"
#include "gfx/primitives.h"
#include "player/draw_state.h"
#include "support/assembled_line.h"
#include "support/run_command.h"

namespace vorlane {
namespace {

// w and h are distances added to x and y, and the far edge belongs to the shape: x = 3 with w = 12
// covers columns 3 to 15, which is 13 pixels. Mode 1 is opaque and mode 3 is XOR.
struct Fields {
    int x = 0, y = 0, w = 0, h = 0;
    int colour = 1, mode = 2, pattern = 0, thickness = 1, style = 0;
    int kind = 0;               // 'B'
    // Angles are in tenths of a degree, so the default from 0 to 3600 is a full turn.
    int start = 0, end = 3600;  // 'C'
};

std::string shape_line(char letter, const Fields& f) {
    auto n = [](int v) { return std::to_string(v); };
    std::string text = std::string(1, letter) + " at=" + n(f.x) + "," + n(f.y) +
                       " colour=" + n(f.colour) + " under=0 mode=" + n(f.mode) +
                       " pattern=" + n(f.pattern);
    // A fill has no size, style or thickness, so an 'F' line ends after the pattern. The last
    // fields depend on the letter: ellipses and arcs carry their angles where a box carries its
    // kind.
    if (letter != 'F') {
        text += " size=" + n(f.w) + "," + n(f.h) + " style=" + n(f.style) +
                " thickness=" + n(f.thickness);
        if (letter == 'C' || letter == 'E')
            text += " start=" + n(f.start) + " end=" + n(f.end);
        else
            text += " kind=" + n(f.kind);
    }
    return assembled_line(text);
}

// Each call puts a new line with under=0, so it cannot use the colour an earlier call recorded. A
// test that erases what it drew has to keep the Pos and run that line again, as draw_and_erase
// does.
int run(DrawFixture& d, char letter, const Fields& f, bool erase = false) {
    const Pos line = d.put_line(shape_line(letter, f));
    d.p.interp.erase_mode = erase;
    const Result r = run_command(d.p, line);
    // Erase mode belongs to the player and not to the line, so leaving it set would make the next
    // command on this fixture erase too.
    d.p.interp.erase_mode = 0;
    return int(r);
}

// For lines that Fields cannot express, such as a kind given as a raw byte. It leaves erase_mode
// as the caller set it.
Result run_line(DrawFixture& d, const std::string& text) {
    return run_command(d.p, d.put_line(text));
}

// Runs a line, then the same line again in erase mode.
void draw_and_erase(DrawFixture& d, char letter, const Fields& f) {
    // The line is put only once because the first run stores the colour under the shape in it.
    // Putting it again would bring back under=0 and the second run would erase with the wrong
    // colour.
    const Pos line = d.put_line(shape_line(letter, f));
    EXPECT_EQ(run_command(d.p, line), Result::GoOn);
    d.p.interp.erase_mode = 1;
    EXPECT_EQ(run_command(d.p, line), Result::GoOn);
    d.p.interp.erase_mode = 0;
}

TEST(Shapes, ShadowBoxFrameAndStrips) {
    DrawFixture d(Display::Vga);
    Fields f;
    f.x = 100, f.y = 100, f.w = 100, f.h = 50, f.colour = 4, f.kind = 2;
    run(d, 'B', f);
    const int blue = d.p.draw.colour_map[4], black = d.p.draw.colour_map[1], white = 0;
    struct Probe {
        int x, y, pixel;
    };
    // The box asked for spans (100,100)-(200,150). The shadow takes 10 columns and 6 rows of that,
    // so the frame ends at 200 - 10 = 190 and 150 - 6 = 144. The strips start the same distances
    // in from the top and left, at row 106 and column 110.
    const Probe probes[] = {
        // frame (100,100)-(190,144), nothing filled inside with pattern 0
        {100, 100, blue},
        {190, 100, blue},
        {190, 144, blue},
        {100, 144, blue},
        {101, 101, white},
        {145, 120, white},
        // right strip (191,106)-(200,144)
        {191, 106, black},
        {200, 106, black},
        {200, 144, black},
        {191, 105, white},
        {201, 120, white},
        {191, 101, white},
        // bottom strip (110,145)-(200,150)
        {110, 145, black},
        {200, 150, black},
        {110, 150, black},
        {109, 150, white},
        {105, 147, white},
        {150, 151, white},
    };
    for (const Probe& q : probes) EXPECT_EQ(d.pixel(q.x, q.y), q.pixel) << q.x << "," << q.y;
}

TEST(Shapes, ThickBoxWithCheckerFill) {
    DrawFixture d(Display::Vga);
    Fields f;
    f.x = 10, f.y = 10, f.w = 20, f.h = 12, f.colour = 2, f.pattern = 4, f.thickness = 2;
    run(d, 'B', f);
    const int red = d.p.draw.colour_map[2];
    // The outline grows inwards: with thickness 2 the left side is columns 10 and 11, the right
    // side 30 and 29, and the top rows 10 and 11. That leaves columns 12 to 28 and rows 12 to 20
    // for the pattern.
    for (int i : {0, 1}) {
        EXPECT_EQ(d.pixel(10 + i, 16), red) << "outline " << i;
        EXPECT_EQ(d.pixel(30 - i, 16), red) << "outline " << i;
        EXPECT_EQ(d.pixel(20, 10 + i), red) << "outline " << i;
    }
    // Inside the outlines the checker of the screen grid: lit where x + y is even.
    for (int y = 12; y <= 20; ++y) {
        for (int x = 12; x <= 28; ++x) {
            EXPECT_EQ(d.pixel(x, y), (x + y) % 2 == 0 ? red : 0) << x << "," << y;
        }
    }
}

TEST(Shapes, XorTwiceRestoresTheScreen) {
    for (Display display : {Display::Vga, Display::Hercules}) {
        for (int kind : {0, 1, 2, 3}) {
            DrawFixture d(display);
            // The painted block lies under only the middle of the box, so XOR has to restore two
            // different grounds, not just a blank page.
            d.paint(40, 40, 90, 70, 3);
            const uint64_t before = d.region_hash(0, 0, 160, 100);
            Fields f;
            f.x = 20, f.y = 30, f.w = 100, f.h = 50, f.colour = 5, f.mode = 3, f.pattern = 6;
            f.thickness = 2, f.kind = kind;
            run(d, 'B', f);
            // Without this check a kind that draws nothing would pass the comparison after the
            // second run.
            EXPECT_NE(d.region_hash(0, 0, 160, 100), before) << "kind " << kind;
            run(d, 'B', f);
            EXPECT_EQ(d.region_hash(0, 0, 160, 100), before) << "kind " << kind;
        }
    }
}

// A kind byte below ' ' is taken modulo 6, as by the dump and the checker: 0x1F is
// kind 5, which draws nothing (0x1A is kind 0, a plain box).
TEST(Shapes, BoxKindBelowBlankIsTakenModuloSix) {
    DrawFixture d(Display::Vga);
    // The kind is stored with 32 added, so 0x1F stands for 31 - 32 = -1, which modulo 6 is 5, and
    // 0x1A stands for 26 - 32 = -6, which gives 0. The remainder has to be brought up into 0 to 5,
    // as C++'s % would leave -1.
    const char* head = "B at=10,10 colour=2 under=0 mode=opaque pattern=solid size=20,20 kind=";
    const uint64_t blank = d.region_hash(0, 0, 40, 40);
    run_line(d, assembled_line(std::string(head) + "\"\\x1F\""));
    EXPECT_EQ(d.region_hash(0, 0, 40, 40), blank);
    run_line(d, assembled_line(std::string(head) + "\"\\x1A\""));
    const uint64_t odd = d.region_hash(0, 0, 40, 40);
    // A fresh screen, so that the hash covers the named plain box alone. The first fixture was
    // still blank when its second line ran, so the two hashes are comparable.
    DrawFixture plain(Display::Vga);
    run_line(plain, assembled_line(std::string(head) + "plain"));
    EXPECT_EQ(odd, plain.region_hash(0, 0, 40, 40));
    EXPECT_NE(odd, blank);
}

TEST(Shapes, XorFilledBoxIgnoresThePattern) {
    DrawFixture d(Display::Vga);
    Fields f;
    f.x = 3, f.y = 5, f.w = 12, f.h = 4, f.colour = 2, f.mode = 3, f.pattern = 4, f.thickness = 0;
    run(d, 'B', f);
    // XOR of white (0) with red's pixel value, solid, corners included.
    const int red = d.p.draw.colour_map[2];
    // Only the first element names std::pair, because the list's type is deduced from it and the
    // bare braces then convert to that type.
    for (auto [x, y] : {std::pair{3, 5}, {15, 9}, {4, 6}, {9, 7}}) EXPECT_EQ(d.pixel(x, y), red);
    // One pixel beyond each side of the box, which covers columns 3 to 15 and rows 5 to 9.
    for (auto [x, y] : {std::pair{2, 5}, {16, 9}, {3, 4}, {3, 10}}) EXPECT_EQ(d.pixel(x, y), 0);
}

TEST(Shapes, EraseModeRestoresWhatEachCommandDrew) {
    struct Case {
        const char* name;
        char letter;
        Fields f;
        bool on_pixel_zero = false;
    };
    auto box = [](int kind, int mode, int pattern, int thickness) {
        Fields f;
        f.x = 20, f.y = 20, f.w = 80, f.h = 50, f.colour = 4, f.mode = mode;
        f.pattern = pattern, f.thickness = thickness, f.kind = kind;
        return f;
    };
    auto ellipse = [](int start, int end, int pattern, int thickness, int mode) {
        Fields f;
        f.x = 20, f.y = 20, f.w = 80, f.h = 50, f.colour = 6, f.mode = mode, f.pattern = pattern;
        f.thickness = thickness, f.start = start, f.end = end;
        return f;
    };
    const Case cases[] = {
        {"plain box", 'B', box(0, 2, 8, 1)},
        {"plain box opaque", 'B', box(0, 1, 8, 3)},
        {"double frame", 'B', box(1, 2, 5, 2)},
        // In write mode 1 the double frame first clears its box to pixel value 0, which
        // only a ground of that pixel value gets back.
        {"double frame opaque", 'B', box(1, 1, 8, 1), true},
        {"shadow box", 'B', box(2, 2, 8, 2)},
        {"rounded box", 'B', box(3, 2, 4, 3)},
        {"xor box", 'B', box(0, 3, 4, 2)},
        {"ellipse", 'C', ellipse(0, 3600, 8, 2, 2)},
        {"xor ellipse", 'C', ellipse(0, 3600, 4, 1, 3)},
        {"arc", 'E', ellipse(450, 2700, 0, 1, 2)},
        {"sector", 'E', ellipse(450, 2700, 8, 1, 2)},
    };
    for (const Case& c : cases) {
        for (Display display : {Display::Vga, Display::Cga}) {
            // A new fixture for each case and display keeps colours, patterns and recorded bytes
            // from carrying over.
            DrawFixture d(display);
            // The shape lies on a uniform ground of a colour other than the page's.
            const int ground = c.on_pixel_zero           ? d.p.draw.colour_unmap[0]
                               : two_colour_display(d.p) ? 3
                                                         : 9;
            // The ground covers the whole hashed region in one colour because a line records a
            // single colour, and the erase run has nothing else to restore from.
            d.paint(0, 0, 130, 90, ground);
            const uint64_t before = d.region_hash(0, 0, 130, 90);
            draw_and_erase(d, c.letter, c.f);
            EXPECT_EQ(d.region_hash(0, 0, 130, 90), before)
                << c.name << " on display " << int(display);
        }
    }
}

TEST(Shapes, DrawingRecordsTheColourUnderTheCorner) {
    DrawFixture d(Display::Vga);
    d.paint(0, 0, 50, 50, 7);
    Fields f;
    f.x = 10, f.y = 10, f.w = 5, f.h = 5, f.colour = 2;
    const Pos line = d.put_line(shape_line('B', f));
    run_command(d.p, line);
    // The line's byte 6 holds the recorded colour plus 32, so logical colour 7 reads as 39.
    EXPECT_EQ(d.p.course.at(line + 6), 32 + 7);
    // In erase mode the line is only read.
    d.p.interp.erase_mode = 1;
    // The ground changes before the erase run, so recording again would show as 32 + 3. The box
    // has to come out in the recorded 7 and not in the new ground colour.
    d.paint(0, 0, 50, 50, 3);
    run_command(d.p, line);
    EXPECT_EQ(d.p.course.at(line + 6), 32 + 7);
    EXPECT_EQ(d.pixel(10, 10), d.p.draw.colour_map[7]);
}

TEST(Shapes, FillFindsItsBoundaryAndErases) {
    DrawFixture d(Display::Vga);
    d.paint(0, 0, 100, 100, 3);
    Gfx& g = d.p.m.gfx;
    // Gfx takes pixel values, unlike a command line, so the logical colour is mapped first.
    g.set_colour(d.p.draw.colour_map[4]);
    g.move_to(10, 10);
    for (auto [x, y] : {std::pair{60, 10}, {60, 40}, {10, 40}, {10, 10}}) g.line_to(x, y);
    // Taken after the outline is drawn, so erasing must bring back the ground inside and leave the
    // outline alone.
    const uint64_t before = d.region_hash(0, 0, 100, 100);
    Fields f;
    // The line names only the fill colour. Nothing in it says that the boundary has colour 4.
    f.x = 30, f.y = 25, f.colour = 5;
    const Pos line = d.put_line(shape_line('F', f));
    run_command(d.p, line);
    const int cyan = d.p.draw.colour_map[5];
    EXPECT_EQ(d.pixel(11, 11), cyan);
    EXPECT_EQ(d.pixel(59, 39), cyan);
    EXPECT_EQ(d.pixel(10, 20), d.p.draw.colour_map[4]) << "the boundary stays";
    EXPECT_EQ(d.pixel(70, 25), d.p.draw.colour_map[3]) << "outside stays";
    EXPECT_EQ(d.p.course.at(line + 6), 32 + 3);
    d.p.interp.erase_mode = 1;
    run_command(d.p, line);
    EXPECT_EQ(d.region_hash(0, 0, 100, 100), before);

    // A patterned fill is not undone.
    f.pattern = 4;
    const Pos patterned = d.put_line(shape_line('F', f));
    // Erase mode is still on from the run above and has to be cleared, or the patterned line would
    // not be drawn first.
    d.p.interp.erase_mode = 0;
    run_command(d.p, patterned);
    const uint64_t filled = d.region_hash(0, 0, 100, 100);
    EXPECT_NE(filled, before);
    d.p.interp.erase_mode = 1;
    run_command(d.p, patterned);
    EXPECT_EQ(d.region_hash(0, 0, 100, 100), filled);
}

TEST(Shapes, FullEllipseGoesThroughTheEngineOtherAnglesThroughTheLibrary) {
    DrawFixture engine(Display::Vga), command(Display::Vga), arc(Display::Vga);
    // The engine is called directly here, so the colour that the command would take from its line
    // has to be set by hand.
    engine.p.m.gfx.set_colour(engine.p.draw.colour_map[2]);
    GfxCanvas canvas(engine.p.m.gfx);
    ellipse_engine(canvas, 10, 10, 60, 30, kEllipseOutline, 0, 0, 0, 0);
    Fields f;
    f.x = 10, f.y = 10, f.w = 60, f.h = 30, f.colour = 2;
    run(command, 'C', f);
    EXPECT_EQ(command.region_hash(0, 0, 80, 50), engine.region_hash(0, 0, 80, 50));
    // One tenth of a degree short of a full turn is enough to leave the engine's path and give
    // different pixels.
    f.end = 3599;
    run(arc, 'E', f);
    EXPECT_NE(arc.region_hash(0, 0, 80, 50), engine.region_hash(0, 0, 80, 50));
    EXPECT_EQ(arc.pixel(40, 25), 0) << "an arc with pattern 0 is not filled";
    DrawFixture sector(Display::Vga);
    f.pattern = 8;
    run(sector, 'E', f);
    EXPECT_EQ(sector.pixel(40, 27), sector.p.draw.colour_map[2]) << "a sector is filled";
}

TEST(Shapes, EllipsePatternLinesUpWithABoxBesideIt) {
    DrawFixture d(Display::Vga);
    Fields box;
    box.x = 3, box.y = 5, box.w = 30, box.h = 30, box.colour = 2, box.pattern = 4;
    box.thickness = 0;
    run(d, 'B', box);
    Fields ellipse = box;
    // The ellipse spans columns 33 to 74 and shares column 33 with the box, so a pattern counted
    // from each figure's own corner could fall out of step.
    ellipse.x = 33, ellipse.w = 41;
    run(d, 'C', ellipse);
    // One checker across both figures: every lit pixel has x + y even.
    const int red = d.p.draw.colour_map[2];
    int lit = 0;
    for (int y = 5; y <= 35; ++y) {
        for (int x = 3; x <= 74; ++x) {
            if (d.pixel(x, y) == 0) continue;
            EXPECT_EQ(d.pixel(x, y), red);
            EXPECT_EQ((x + y) % 2, 0) << x << "," << y;
            ++lit;
        }
    }
    // The box has 31 * 31 = 961 pixels, of which a checker lights 481, so passing 700 requires the
    // ellipse to be filled too.
    EXPECT_GT(lit, 700);
    // Row 20 is the middle of rows 5 to 35. The ellipse's leftmost column, 33, gives 33 + 20 = 53,
    // which is odd and unlit, so column 34 is the first one that can show.
    EXPECT_EQ(d.pixel(34, 20), red) << "the ellipse's middle row reaches its box";
}

}  // namespace
}  // namespace vorlane
