/*
 * Runs 'Z' lines and checks how they are paced, where the pen ends, how erase mode removes them
 * and how many points a line holds. z_line packs a test's points into course text and run executes
 * it; points are offsets from the origin, here (100, 100).
 */
#include <gtest/gtest.h>

#include "gfx/polyline_lines.h"
#include "gfx/polylines.h"
#include "script/handlers.h"

namespace vorlane {
namespace {

TEST(Polyline, VerticesAppearOneByOneAndPenUpPointsDrawNothing) {
    DrawFixture d(Display::Vga);
    Poly z;
    z.points = {{0, 0}, {100, 0}, {100, 50, true}, {0, 50}};
    const Pos line = d.put_line(z_line(z));
    d.p.interp.pace_delay = 500;
    const int black = d.p.draw.colour_map[1];
    std::vector<std::vector<bool>> seen;
    // The looks are booked before the run because their times count from now. They fall between
    // the 500 ms steps, and the probes are the middles of the first side, the side skipped with
    // the pen up and the last side.
    look_at(d, {300, 850, 1400, 2000}, [&](Machine& m) {
        seen.push_back({m.gfx.get_pixel(150, 100) == black, m.gfx.get_pixel(200, 125) == black,
                        m.gfx.get_pixel(150, 150) == black});
    });
    EXPECT_EQ(run(d, line), 1);
    while (seen.size() < 4) d.p.m.bios.clock_ms();
    // At 1400 ms the pen-up point has used its own step without drawing.
    const std::vector<std::vector<bool>> want = {
        {false, false, false}, {true, false, false}, {true, false, false}, {true, false, true}};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(d.p.draw.pen_x, 100);
    EXPECT_EQ(d.p.draw.pen_y, 150);
}

TEST(Polyline, EraseModeDrawsAgainInTheRecordedColour) {
    DrawFixture d(Display::Vga);
    d.paint(90, 90, 300, 300, 2);  // red under the origin
    const uint64_t before = d.region_hash(95, 95, 210, 160);
    Poly z;
    z.colour = 4, z.thickness = 3;
    z.points = {{0, 0}, {100, 50}, {0, 50}};
    const Pos line = d.put_line(z_line(z));
    run(d, line);
    EXPECT_EQ(d.pixel(150, 125), d.p.draw.colour_map[4]);
    EXPECT_EQ(d.p.course.at(line + 6), 32 + 2);
    run(d, line, true);
    EXPECT_EQ(d.region_hash(95, 95, 210, 160), before);
}

TEST(Polyline, PointsAreCompleteGroupsOfFourCharacters) {
    DrawFixture d(Display::Vga);
    struct Case {
        int extra;  // characters after the first point
        int points;
    };
    // The count is 1 + extra / 4 with the remainder dropped: 7 characters give 2 points.
    for (const Case c : {Case{0, 1}, Case{3, 1}, Case{4, 2}, Case{7, 2}, Case{8, 3}}) {
        SCOPED_TRACE(c.extra);
        Poly z;
        z.points = {{0, 0}};
        const Pos line = d.put_line(z_line(z) + std::string(size_t(c.extra), '@'));
        EXPECT_EQ(polyline_point_count(d.p.course, line), c.points);
    }
    const Pos bare = d.put_line("Z");
    EXPECT_EQ(polyline_point_count(d.p.course, bare), 1);
    EXPECT_EQ(run(d, bare), 1);
}

}  // namespace
}  // namespace vorlane
