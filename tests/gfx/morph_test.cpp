#include <gtest/gtest.h>

#include "gfx/morph.h"
#include "gfx/polyline_lines.h"
#include "player/buffers.h"
#include "script/handlers.h"

namespace vorlane {
namespace {

// A horizontal stroke from (100, y) to (200, y), optionally broken between 150 and
// 160 by a pen-up point.
Poly stroke(int y, int steps = 0, int trail = 0, bool broken = false) {
    Poly z;
    z.y0 = y, z.steps = steps, z.trail = trail;
    if (broken) {
        z.points = {{0, 0}, {50, 0}, {60, 0, true}, {100, 0}};
    } else {
        z.points = {{0, 0}, {50, 0}, {60, 0}, {100, 0}};
    }
    return z;
}

// Which of the rows 100, 110, ..., 140 show a black stroke at x = 130.
std::vector<int> rows_lit(Machine& m, int black) {
    std::vector<int> rows;
    for (int y = 100; y <= 140; y += 10) {
        if (m.gfx.get_pixel(130, y) == black) rows.push_back(y);
    }
    return rows;
}

using Rows = std::vector<std::vector<int>>;

// Draws the partner at y = 100 at once, then morphs to y = 140 with 500 ms between
// the steps, looking at the rows halfway through every step and at the end.
Rows morph_rows(DrawFixture& d, Poly to, int looks) {
    run(d, d.put_line(z_line(stroke(100))));
    const Pos line = d.put_line(z_line(to));
    d.p.interp.pace_delay = 500;
    const int black = d.p.draw.colour_map[1];
    Rows seen;
    std::vector<int> times;
    for (int i = 0; i < looks; ++i) times.push_back(800 + 549 * i);
    look_at(d, times, [&](Machine& m) { seen.push_back(rows_lit(m, black)); });
    run(d, line);
    d.p.interp.pace_delay = 0;
    seen.push_back(rows_lit(d.p.m, black));
    return seen;
}

TEST(Morph, WithoutAPartnerTheLineIsDrawnOnce) {
    DrawFixture d(Display::Vga);
    Poly other = stroke(100);
    other.points.push_back({100, 0});  // one point more: another length
    run(d, d.put_line(z_line(other)));
    const Pos line = d.put_line(z_line(stroke(140, 3)));
    const int32_t start = d.p.m.bios.clock_ms();
    d.p.interp.pace_delay = 500;
    run(d, line);
    EXPECT_LT(d.p.m.bios.clock_ms() - start, 3 * 550 + 10);  // three vertices, no steps
    EXPECT_EQ(rows_lit(d.p.m, d.p.draw.colour_map[1]), (std::vector<int>{100, 140}));
}

TEST(Morph, StepsEraseThePreviousFigureAndEndOnTheLine) {
    DrawFixture d(Display::Vga);
    // Four steps, then three vertices of the final drawing.
    const Rows seen = morph_rows(d, stroke(140, 4), 4);
    EXPECT_EQ(seen, (Rows{{110}, {120}, {130}, {140}, {140}}));
}

TEST(Morph, TrailKeepsTheLastFiguresAndEndsWithStepsThatOnlyErase) {
    DrawFixture d(Display::Vga);
    const Rows seen = morph_rows(d, stroke(140, 4, 2), 6);
    EXPECT_EQ(seen, (Rows{{100, 110},
                          {100, 110, 120},
                          {110, 120, 130},
                          {120, 130, 140},
                          {130, 140},
                          {140},
                          {140}}));
}

TEST(Morph, PenUpPointsStayGapsInEveryStep) {
    DrawFixture d(Display::Vga);
    run(d, d.put_line(z_line(stroke(100, 0, 0, true))));
    const Pos line = d.put_line(z_line(stroke(140, 4, 0, true)));
    d.p.interp.pace_delay = 500;
    const int black = d.p.draw.colour_map[1];
    std::vector<std::pair<int, int>> seen;  // (stroke, gap) lit at y = 120
    look_at(d, {1200, 2500}, [&](Machine& m) {
        seen.push_back({m.gfx.get_pixel(140, 120) == black, m.gfx.get_pixel(155, 120) == black});
    });
    run(d, line);
    EXPECT_EQ(seen[0], std::make_pair(1, 0));  // step 2 shows the stroke at y = 120
    EXPECT_EQ(seen[1], std::make_pair(0, 0));
    EXPECT_EQ(d.pixel(140, 140), black);
    EXPECT_NE(d.pixel(155, 140), black);
    EXPECT_NE(d.pixel(140, 100), black);
}

TEST(Morph, PartnerSearchSkipsOtherLengthsAndStopsAtThePageHeader) {
    struct Case {
        const char* between;  // lines between the partner candidate and the line
        bool morphs;
    };
    const Case cases[] = {
        {"", true},
        {"Z@@@@   \n", true},  // a 'Z' line of another length
        {"B@@@@   \n", true},  // any other line
        {" 12@h\n", false},    // a page header ends the search
        {"0 not a header\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        DrawFixture d(Display::Vga);
        run(d, d.put_line(z_line(stroke(100))));
        std::string between = c.between;
        while (!between.empty()) {
            const size_t end = between.find('\n');
            d.put_line(between.substr(0, end));
            between.erase(0, end + 1);
        }
        run(d, d.put_line(z_line(stroke(140, 2))));
        const std::vector<int> want = c.morphs ? std::vector<int>{140} : std::vector<int>{100, 140};
        EXPECT_EQ(rows_lit(d.p.m, d.p.draw.colour_map[1]), want);
    }
}

TEST(Morph, FinalDrawingRepairsWhatTheStepsCut) {
    // A corner moved right by one pixel a step: erasing the old upright cuts a pixel out
    // of the new top stroke, which only the final drawing puts back.
    DrawFixture d(Display::Vga);
    Poly a;
    a.points = {{0, 0}, {100, 0}, {100, 50}};
    run(d, d.put_line(z_line(a)));
    Poly b = a;
    b.x0 = 104, b.steps = 4;
    const Pos line = d.put_line(z_line(b));
    d.p.interp.pace_delay = 500;
    const int black = d.p.draw.colour_map[1];
    std::vector<bool> cut;  // after step 2: the top at 101..202, its pixel 201 cut
    look_at(d, {1300}, [&](Machine& m) {
        cut = {m.gfx.get_pixel(200, 100) == black, m.gfx.get_pixel(201, 100) == black,
               m.gfx.get_pixel(202, 100) == black};
    });
    run(d, line);
    EXPECT_EQ(cut, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(d.pixel(203, 100), black);
    EXPECT_EQ(d.pixel(204, 120), black);
    EXPECT_NE(d.pixel(203, 120), black);
    EXPECT_NE(d.pixel(200, 120), black);
}

TEST(Morph, WriteModeThreeLeavesOutTheFinalDrawing) {
    // In XOR every figure but the last is drawn and erased; drawing the last one again
    // would take it away.
    DrawFixture d(Display::Vga);
    Poly a;
    a.mode = 3;
    a.points = {{0, 0}, {100, 0}, {100, 50}};
    run(d, d.put_line(z_line(a)));
    Poly b = a;
    b.x0 = 104, b.steps = 4;
    run(d, d.put_line(z_line(b)));
    const int black = d.p.draw.colour_map[1];
    EXPECT_EQ(d.pixel(150, 100), black);
    EXPECT_EQ(d.pixel(204, 120), black);
    EXPECT_NE(d.pixel(204, 100), black);  // the corner, drawn by both segments
    EXPECT_NE(d.pixel(102, 100), black);
    EXPECT_NE(d.pixel(200, 120), black);
    EXPECT_EQ(d.p.draw.write_mode, WriteMode::Xor);
}

TEST(Morph, EraseModeRunsBackToThePartnersFigure) {
    DrawFixture d(Display::Vga);
    d.paint(90, 90, 210, 102, 2);  // the partner lies on red
    const int red = d.p.draw.colour_map[2], black = d.p.draw.colour_map[1];
    Poly a = stroke(100);
    a.colour = 4;
    const Pos pa = d.put_line(z_line(a));
    run(d, pa);
    const Pos pb = d.put_line(z_line(stroke(140, 4, 1)));
    run(d, pb);
    // The line takes over what lay under the partner.
    EXPECT_EQ(d.p.course.at(pb + 6), d.p.course.at(pa + 6));
    EXPECT_EQ(d.p.course.at(pb + 6), 32 + 2);
    EXPECT_EQ(d.pixel(130, 100), red);
    EXPECT_EQ(d.pixel(130, 140), black);

    run(d, pb, true);
    EXPECT_EQ(d.pixel(130, 100), d.p.draw.colour_map[4]);  // in the partner's colour
    EXPECT_NE(d.pixel(130, 120), black);
    EXPECT_NE(d.pixel(130, 140), black);
}

TEST(Morph, LinesBeyondTheMorphArraysAreDrawnWithoutMorphing) {
    DrawFixture d(Display::Vga);
    auto many = [](int y, int steps) {
        Poly z = stroke(y, steps);
        z.points.clear();
        for (int k = 0; k <= kMorphMaxPoints; ++k) z.points.push_back({k % 2 ? 100 : 0, 0});
        return z;
    };
    run(d, d.put_line(z_line(many(100, 0))));
    run(d, d.put_line(z_line(many(140, 2))));
    EXPECT_EQ(rows_lit(d.p.m, d.p.draw.colour_map[1]), (std::vector<int>{100, 140}));
}

TEST(Morph, WithoutTheScratchBufferTheLineIsDrawnPlainly) {
    DrawFixture d(Display::Vga);
    run(d, d.put_line(z_line(stroke(100))));
    release_scratch_buffer(d.p);
    run(d, d.put_line(z_line(stroke(140, 4))));
    EXPECT_EQ(rows_lit(d.p.m, d.p.draw.colour_map[1]), (std::vector<int>{100, 140}));
}

TEST(Morph, ShortAndOddLinesAreSafe) {
    // Short partners keep their ends: the recorded colour is only written into a line
    // long enough to hold it.
    const char* lines[] = {"Z",
                           "Z\x7f",
                           "Z@@@@!!\x7f",
                           "Z@@@@!! !!!!!\x7f\x7f@@@@OOOO",
                           "Z@@@@!! !!!!!\x01\x7f@@@@OOOO",
                           "Z@@@@!! !!!!!\x7f\x01@@@@OOOO"};
    for (const char* l : lines) {
        SCOPED_TRACE(l);
        DrawFixture d(Display::Vga);
        const Pos a = d.put_line(l), b = d.put_line(l);
        const std::string after = d.line_text(b);
        run(d, a);
        run(d, b);
        run(d, b, true);
        EXPECT_EQ(d.line_text(b).size(), after.size());
        EXPECT_EQ(d.p.course.at(b + Pos(after.size())), 0);
    }
}

}  // namespace
}  // namespace vorlane
