#include <gtest/gtest.h>

#include <vector>

#include "gfx/area_images.h"
#include "gfx/draw_fixture.h"
#include "player/buffers.h"
#include "support/run_command.h"

namespace vorlane {
namespace {

struct Step {
    int count, dx, dy;
};

struct Area {
    int x0 = 100, y0 = 100;
    int pause = 0;
    int sx = 0, sy = 0;  // start offset
    int ex = 0, ey = 0;  // end offset
    int w = 20, h = 20;
    std::vector<Step> steps;
};

std::string area_line(char letter, const Area& a) {
    Cmd c(letter);
    c.at(1, point(a.x0, a.y0)).at(5, base96(a.pause)).at(7, "     ");
    c.at(12, point(a.sx, a.sy)).at(16, point(a.ex, a.ey)).at(20, point(a.w, a.h));
    std::string s = c;
    for (const Step& st : a.steps) s += small(st.count) + num10(st.dx + 512) + num10(st.dy + 512);
    return s;
}

int run(DrawFixture& d, char letter, const Area& a, bool erase = false) {
    const Pos line = d.put_line(area_line(letter, a));
    d.p.interp.erase_mode = erase;
    const int r = int(run_command(d.p, line));
    d.p.interp.erase_mode = 0;
    return r;
}

// A picture inside the area (100,100)-(120,120) that keeps 3 white pixels from every
// edge: a black box with a red corner and a blue dot, so that shifts show.
void draw_contents(DrawFixture& d, int dx = 0, int dy = 0) {
    d.paint(103 + dx, 103 + dy, 117 + dx, 117 + dy, 1);
    d.paint(103 + dx, 103 + dy, 106 + dx, 105 + dy, 2);
    d.paint(112 + dx, 110 + dy, 112 + dx, 110 + dy, 4);
}

// The screen around the area's path.
uint64_t scene(DrawFixture& d) {
    return d.region_hash(80, 80, 160, 160);
}

// The contents painted where the moves should leave them.
uint64_t expected_scene(Display display, int dx, int dy) {
    DrawFixture e(display);
    draw_contents(e, dx, dy);
    return scene(e);
}

TEST(AreaCommand, XorStepsInsideTheMarginShiftInPlaceLargerOnesUseTwoImages) {
    struct Case {
        Display display;
        int dx, dy, count;
        bool in_place;
    };
    const Case cases[] = {
        {Display::Vga, 2, 0, 4, true},  {Display::Vga, 5, 0, 3, false},
        {Display::Vga, 3, -3, 2, true}, {Display::Vga, 0, -4, 2, false},
        {Display::Cga, 2, 0, 4, true},  {Display::Cga, 5, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " on "
                                        << (c.display == Display::Vga ? "VGA" : "CGA"));
        DrawFixture d(c.display);
        draw_contents(d);
        Area a;
        a.steps = {{c.count, c.dx, c.dy}};
        EXPECT_EQ(run(d, 'X', a), 1);
        EXPECT_EQ(scene(d), expected_scene(c.display, c.count * c.dx, c.count * c.dy));

        // What was drawn: the shifted contents XOR the contents for a step in place,
        // the contents XOR plain background (white, so just the contents) for two.
        const uint8_t* s = scratch_buffer(d.p);
        const int planes = c.display == Display::Vga ? 4 : 1;
        const uint32_t bytes = image_bytes(planes, 21, 21);
        std::vector<uint8_t> drawn(s, s + bytes), captured(s + 8192, s + 8192 + bytes);
        if (c.display == Display::Cga) {
            // White is pixel value 1 on CGA: the plain image is all ones.
            for (uint32_t k = 4; k < bytes; ++k) captured[k] = uint8_t(~captured[k]);
        }
        EXPECT_EQ(drawn == captured, !c.in_place);
    }
}

TEST(AreaCommand, XorAreaKeepsItsLookAcrossATurn) {
    DrawFixture d(Display::Vga);
    draw_contents(d);
    Area a;
    a.steps = {{2, 8, 0}, {2, 0, 8}};
    run(d, 'X', a);
    EXPECT_EQ(scene(d), expected_scene(Display::Vga, 16, 16));
    EXPECT_EQ(d.p.draw.write_mode, WriteMode::Xor);
}

TEST(AreaCommand, XorAreaOfOneColourIsAlwaysMovedAsBackground) {
    // The colour at the area's corner counts as background; an area all of it has no
    // margin, so every step is big and the two images change nothing.
    DrawFixture d(Display::Vga);
    d.paint(100, 100, 120, 120, 1);
    const uint64_t before = scene(d);
    Area a;
    a.steps = {{5, 1, 0}};
    run(d, 'X', a);
    EXPECT_EQ(scene(d), before);
    EXPECT_EQ(uniform_margin(d.p, 100, 100, 120, 120, 1), 0);
}

TEST(AreaCommand, CopyLeavesATrailOnlyWhereTheLeftColumnIsDrawn) {
    struct Case {
        int left;  // first black column of the 11 x 11 area at x = 100
        bool smears;
    };
    for (const Case c : {Case{101, false}, Case{100, true}}) {
        SCOPED_TRACE(c.left);
        DrawFixture d(Display::Vga);
        d.paint(c.left, 100, 110, 110, 1);
        Area a;
        a.w = 10, a.h = 10;
        a.steps = {{10, 1, 0}};
        run(d, 'A', a);
        const int black = d.p.draw.colour_map[1];
        EXPECT_EQ(d.pixel(105, 105) == black, c.smears);
        EXPECT_EQ(d.pixel(110, 105) == black, c.smears);
        EXPECT_EQ(d.pixel(111, 105), black);
        EXPECT_EQ(d.pixel(120, 110), black);
        EXPECT_EQ(d.pixel(121, 105), 0);
        EXPECT_EQ(d.p.draw.write_mode, WriteMode::Opaque);
    }
}

TEST(AreaCommand, EraseModeRetracesThePathFromTheEndOffset) {
    // 'A' smears a solid box along its path, so the trail shows the path's order:
    // right then down normally; up then left, from the end, in erase mode.
    Area a;
    a.w = 5, a.h = 5;
    a.ex = 10, a.ey = 20;
    a.steps = {{5, 2, 0}, {5, 0, 4}};
    DrawFixture d(Display::Vga);
    d.paint(110, 120, 115, 125, 1);
    run(d, 'A', a, true);
    const int black = d.p.draw.colour_map[1];
    EXPECT_EQ(d.pixel(100, 100), black);  // back at the start offset
    EXPECT_EQ(d.pixel(112, 102), black);  // came up the right-hand column
    EXPECT_EQ(d.pixel(102, 122), 0);      // not along the bottom

    DrawFixture x(Display::Vga);
    draw_contents(x, 10, 20);
    a.w = 20, a.h = 20;
    run(x, 'X', a, true);
    EXPECT_EQ(scene(x), expected_scene(Display::Vga, 0, 0));
    run(x, 'X', a);
    EXPECT_EQ(scene(x), expected_scene(Display::Vga, 10, 20));
}

TEST(AreaCommand, FirstXorStepOfNothingLeavesTheAreaAlone) {
    DrawFixture d(Display::Vga);
    draw_contents(d);
    const uint64_t before = scene(d);
    Area a;
    a.steps = {{3, 0, 0}};
    run(d, 'X', a);
    EXPECT_EQ(scene(d), before);
    const uint8_t* s = scratch_buffer(d.p);
    const uint32_t bytes = image_bytes(4, 21, 21);
    EXPECT_EQ(std::vector<uint8_t>(s + 4, s + bytes), std::vector<uint8_t>(bytes - 4, 0));
}

TEST(AreaCommand, StepOfCountZeroOnlyPreparesTheImage) {
    DrawFixture d(Display::Vga);
    draw_contents(d);
    Area a;
    a.steps = {{0, 2, 0}, {3, 2, 0}, {0, 9, 9}};
    run(d, 'X', a);
    EXPECT_EQ(scene(d), expected_scene(Display::Vga, 6, 0));
}

TEST(AreaCommand, ShortStepListCapturesButMovesNothing) {
    DrawFixture d(Display::Vga);
    draw_contents(d);
    const uint64_t before = scene(d);
    Area a;
    const Pos line = d.put_line(area_line('A', a) + "!@@@");  // 4 characters: no step
    run_command(d.p, line);
    EXPECT_EQ(scene(d), before);
    const uint8_t* s = scratch_buffer(d.p);
    EXPECT_EQ(s[0], 21);
    EXPECT_EQ(s[2], 21);
}

TEST(AreaCommand, ImagesTooBigForTheirBufferMoveNothing) {
    struct Case {
        char letter;
        int w, h;  // VGA: 4 + 4 * ceil((w + 1) / 8) * (h + 1) bytes
        bool moves;
    };
    const Case cases[] = {
        {'X', 15, 1023, false},                           // 8196 bytes
        {'X', 15, 1022, true},                            // 8188 bytes
        {'A', 15, 1023, true},    {'A', 255, 126, true},  // 16260 bytes
        {'A', 255, 127, false},                           // 16388 bytes
        {'A', 1023, 1023, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.letter << " " << c.w << "x" << c.h);
        DrawFixture d(Display::Vga);
        d.paint(2, 2, 5, 5, 1);
        Area a;
        a.x0 = 0, a.y0 = 0, a.w = c.w, a.h = c.h;
        a.steps = {{1, 8, 0}};
        run(d, c.letter, a);
        const int black = d.p.draw.colour_map[1];
        EXPECT_EQ(d.pixel(11, 3) == black, c.moves);
        EXPECT_EQ(d.p.draw.write_mode, c.letter == 'X' ? WriteMode::Xor : WriteMode::Opaque);
    }
}

TEST(AreaCommand, EveryStepWaitsTheLinesOwnPause) {
    DrawFixture d(Display::Vga);
    draw_contents(d);
    Area a;
    a.pause = 300;
    a.steps = {{2, 1, 0}, {1, 0, 1}};
    std::vector<int> seen;  // the content's left edge when the host looks
    for (int at : {150, 450, 750, 1100}) {
        d.t->host.at(uint64_t(at), [&seen](Machine& m) {
            int x = 100;
            while (x < 120 && m.gfx.get_pixel(x, 110) == 0) ++x;
            seen.push_back(x);
        });
    }
    const int32_t start = d.p.m.bios.clock_ms();
    run(d, 'X', a);
    const int32_t took = d.p.m.bios.clock_ms() - start;
    EXPECT_GE(took, 900);
    EXPECT_LT(took, 1000);
    while (seen.size() < 4) d.p.m.bios.clock_ms();  // let the last look happen
    EXPECT_EQ(seen, (std::vector<int>{103, 104, 105, 105}));
}

TEST(AreaCommand, DamagedLinesAndPathsOffTheScreenAreSafe) {
    Area far;  // off the screen to the bottom right and far beyond the top left
    far.steps = {{95, 511, 511}, {95, -512, -512}, {95, -512, -512}};
    Area corner;
    corner.x0 = 1023, corner.y0 = 1023, corner.sx = 1023, corner.sy = 1023;
    corner.w = 7, corner.h = 7;
    corner.steps = {{95, -512, -512}, {95, 511, 0}};
    const std::string lines[] = {
        "X", "A", "X@@@@", area_line('X', far), area_line('X', corner), area_line('A', corner)};
    for (const std::string& l : lines) {
        SCOPED_TRACE(l);
        DrawFixture d(Display::Vga);
        draw_contents(d);
        for (int erase = 0; erase < 2; ++erase) {
            d.p.interp.erase_mode = int16_t(erase);
            EXPECT_EQ(run_command(d.p, d.put_line(l)), Result::GoOn);
        }
    }
}

TEST(AreaCommand, WithoutTheScratchBufferNothingMoves) {
    DrawFixture d(Display::Vga);
    draw_contents(d);
    const uint64_t before = scene(d);
    release_scratch_buffer(d.p);
    Area a;
    a.steps = {{3, 2, 0}};
    EXPECT_EQ(run(d, 'X', a), 1);
    EXPECT_EQ(run(d, 'A', a), 1);
    EXPECT_EQ(scene(d), before);
}

}  // namespace
}  // namespace vorlane
