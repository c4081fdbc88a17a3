/*
 * Runs the ellipse engine against a canvas that records pixel hits in a grid instead of drawing on
 * a screen. The engine sees the canvas through its line style, fill mask, move and line calls, and
 * the tests then ask which pixels were lit and how often. They cover outlines, rings, dashes,
 * patterned fills, rounded boxes and boxes too small to draw, partly by comparing two canvases
 * with each other.
 */
#include "gfx/ellipse_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "player/draw_tables.h"

namespace vorlane {
namespace {

// A canvas that draws axis-parallel lines the way the graphics library does (both
// ends, the style's bit 15 on the first pixel) and counts how often each pixel is hit.
class GridCanvas : public EngineCanvas {
public:
    static constexpr int kSize = 96;
    // With the size of 96 the grid takes coordinates from -16 to 79 on both axes.
    static constexpr int kOrigin = 16;  // room for pixels left of and above (0, 0)

    uint16_t get_line_style() override { return style_; }
    void set_line_style(uint16_t mask) override {
        // Tests assign style_ directly when they prepare a canvas, so style_changes counts only
        // the engine's own calls.
        style_ = mask;
        ++style_changes;
    }
    const uint8_t* get_fill_mask() override { return fill_; }
    void move_to(int x, int y) override { x_ = x, y_ = y; }
    void line_to(int x, int y) override {
        EXPECT_TRUE(x == x_ || y == y_) << "the engine draws only axis-parallel lines";
        // A line covers n + 1 pixels: from (2, 5) to (4, 5) n is 2 and pixels 2, 3 and 4 are hit.
        // A line to the current position has n = 0 and still hits one pixel if the style's top bit
        // is set.
        const int n = std::max(std::abs(x - x_), std::abs(y - y_));
        const int sx = x > x_ ? 1 : x < x_ ? -1 : 0, sy = y > y_ ? 1 : y < y_ ? -1 : 0;
        for (int k = 0; k <= n; ++k) {
            // The style index starts from bit 15 again with each call and repeats after 16 pixels,
            // so the dashes depend on where the engine starts a line and in which direction it
            // goes.
            if (style_ & (0x8000 >> (k & 15))) hit(x_ + k * sx, y_ + k * sy);
        }
        x_ = x, y_ = y;
    }

    // Probing outside the grid is allowed and counts as unlit, whereas drawing there fails the
    // test in hit().
    int hits(int x, int y) const {
        x += kOrigin, y += kOrigin;
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) return 0;
        return grid_[y * kSize + x];
    }
    bool lit(int x, int y) const { return hits(x, y) > 0; }
    std::set<std::pair<int, int>> pixels() const {
        std::set<std::pair<int, int>> out;
        for (int y = -kOrigin; y < kSize - kOrigin; ++y)
            for (int x = -kOrigin; x < kSize - kOrigin; ++x)
                if (lit(x, y)) out.insert({x, y});
        return out;
    }

    uint16_t style_ = 0xFFFF;
    const uint8_t* fill_ = nullptr;
    int style_changes = 0;

private:
    void hit(int x, int y) {
        x += kOrigin, y += kOrigin;
        // A failed assertion returns from this function, which also keeps the write below inside
        // the grid.
        ASSERT_TRUE(x >= 0 && y >= 0 && x < kSize && y < kSize);
        ++grid_[y * kSize + x];
    }
    std::vector<int> grid_ = std::vector<int>(kSize * kSize);
    int x_ = 0, y_ = 0;
};

struct Bounds {
    // The box starts inside out so that the first pixel replaces all four values.
    int x1 = 1 << 20, y1 = 1 << 20, x2 = -(1 << 20), y2 = -(1 << 20);
};
Bounds bounds_of(const std::set<std::pair<int, int>>& pixels) {
    Bounds b;
    for (auto [x, y] : pixels) {
        b.x1 = std::min(b.x1, x), b.x2 = std::max(b.x2, x);
        b.y1 = std::min(b.y1, y), b.y2 = std::max(b.y2, y);
    }
    return b;
}

TEST(EllipseEngine, OutlineTouchesExactlyItsBoxAndFollowsTheEllipse) {
    GridCanvas c;
    ellipse_engine(c, 0, 0, 30, 16, kEllipseOutline, 0, 0, 0, 0);
    const auto pixels = c.pixels();
    const Bounds b = bounds_of(pixels);
    EXPECT_EQ(b.x1, 0);
    EXPECT_EQ(b.x2, 30);
    EXPECT_EQ(b.y1, 0);
    EXPECT_EQ(b.y2, 16);
    for (auto [x, y] : pixels) {
        // Every outline pixel lies within about a pixel of the true ellipse, and the
        // figure is symmetric about both axes.
        const double u = (x - 15.0) / 15.0, v = (y - 8.0) / 8.0;
        const double r = std::sqrt(u * u + v * v);
        EXPECT_NEAR(r, 1.0, 0.13) << x << "," << y;
        EXPECT_TRUE(c.lit(30 - x, y) && c.lit(x, 16 - y)) << x << "," << y;
        EXPECT_EQ(c.hits(x, y), 1) << "a plain outline sets every pixel once, so XOR keeps it";
    }
    // A closed curve: every column has a pixel at the top and one at the bottom, every
    // row one at the left and one at the right.
    for (int x = 0; x <= 30; ++x) {
        int n = 0;
        for (int y = 0; y <= 16; ++y) n += c.lit(x, y);
        EXPECT_GE(n, 2) << "column " << x;
    }
    for (int y = 0; y <= 16; ++y) {
        int n = 0;
        for (int x = 0; x <= 30; ++x) n += c.lit(x, y);
        EXPECT_GE(n, 2) << "row " << y;
    }
    EXPECT_EQ(c.style_, 0xFFFF) << "the line style comes back";
}

TEST(EllipseEngine, RingIsThreePixelsWideInsideTheBox) {
    GridCanvas ring;
    // A ring value of 2 adds two pixels inside the outline, so on the middle row columns 0 to 2
    // are lit and column 3 is not.
    ellipse_engine(ring, 0, 0, 30, 16, kEllipseOutline | kEllipseRing, 0, 0, 2, 2);
    const Bounds b = bounds_of(ring.pixels());
    EXPECT_EQ(b.x1, 0);
    EXPECT_EQ(b.x2, 30);
    EXPECT_EQ(b.y1, 0);
    EXPECT_EQ(b.y2, 16);
    struct Probe {
        int x, y;
        bool lit;
    };
    const Probe probes[] = {
        {0, 8, true},    {1, 8, true},   {2, 8, true},   {3, 8, false},  {30, 8, true},
        {29, 8, true},   {28, 8, true},  {27, 8, false}, {15, 0, true},  {15, 1, true},
        {15, 2, true},   {15, 3, false}, {15, 16, true}, {15, 15, true}, {15, 14, true},
        {15, 13, false}, {15, 8, false},
    };
    for (const Probe& p : probes) EXPECT_EQ(ring.lit(p.x, p.y), p.lit) << p.x << "," << p.y;

    // With the fill the figure is solid: each row is lit without a gap from its
    // leftmost to its rightmost pixel, and the ring is part of it.
    GridCanvas filled;
    ellipse_engine(filled, 0, 0, 30, 16, kEllipseOutline | kEllipseRing | kEllipseFill, 0, 0, 2, 2);
    for (auto [x, y] : ring.pixels()) EXPECT_TRUE(filled.lit(x, y));
    for (int y = 0; y <= 16; ++y) {
        // These starting values leave the gap check below with nothing to do for a row without any
        // lit pixel.
        int first = 99, last = -1;
        for (int x = 0; x <= 30; ++x)
            if (filled.lit(x, y)) first = std::min(first, x), last = std::max(last, x);
        for (int x = first; x <= last; ++x) EXPECT_TRUE(filled.lit(x, y)) << x << "," << y;
    }
    EXPECT_EQ(bounds_of(filled.pixels()).x1, 0);
    EXPECT_TRUE(filled.lit(15, 8));
}

TEST(EllipseEngine, DashesOfOppositeQuartersAreTurnedByHalfATurn) {
    GridCanvas c;
    // The style lights four pixels and skips four, so roughly half the outline remains. The lower
    // limit of a third leaves room for dashes that restart at the joins.
    c.style_ = 0xF0F0;
    ellipse_engine(c, 0, 0, 30, 16, kEllipseOutline, 0, 0, 0, 0);
    GridCanvas solid;
    ellipse_engine(solid, 0, 0, 30, 16, kEllipseOutline, 0, 0, 0, 0);
    const auto dashed = c.pixels();
    EXPECT_LT(dashed.size(), solid.pixels().size()) << "the outline is dashed";
    EXPECT_GT(dashed.size(), solid.pixels().size() / 3);
    bool mirror_differs = false;
    for (auto [x, y] : solid.pixels()) {
        // Half a turn about the centre takes (x, y) to (30 - x, 16 - y). Lit and unlit must agree
        // there, while a plain left-right mirror has to differ somewhere.
        EXPECT_EQ(c.lit(x, y), c.lit(30 - x, 16 - y)) << x << "," << y;
        if (c.lit(x, y) != c.lit(30 - x, y)) mirror_differs = true;
    }
    EXPECT_TRUE(mirror_differs) << "quarters are turned, not mirrored";
    EXPECT_EQ(c.style_, 0xF0F0) << "the saved style comes back";
}

TEST(EllipseEngine, FillPatternStaysOnTheScreenGrid) {
    // Moving the figure by 0, 3 or 5 columns must not move the pattern: the mask row comes from y
    // & 7 and its bit from x & 7 in screen coordinates.
    for (int x0 : {0, 3, 5}) {
        GridCanvas c;
        c.fill_ = kFillMasks[4].data();
        ellipse_engine(c, x0, 1, 29, 17, kEllipseFill, 0, 0, 0, 0);
        int lit = 0;
        for (auto [x, y] : c.pixels()) {
            EXPECT_TRUE(kFillMasks[4][y & 7] & (0x80 >> (x & 7))) << x << "," << y;
            ++lit;
        }
        EXPECT_GT(lit, 100);
        // The probe steps one column right when x + y is odd, to land on a lit pixel of the
        // pattern. For x0 = 3 it starts at 17, 17 + 8 is odd, and column 18 is checked.
        EXPECT_TRUE(c.lit(x0 + 14 + ((x0 + 14 + 8) & 1), 8)) << "the middle row is filled";
    }
}

TEST(EllipseEngine, RoundedBoxHasEllipseQuartersAsCorners) {
    GridCanvas box;
    // Taking the straight lengths 24 and 8 off the 40 x 20 box leaves a 16 x 12 ellipse, the one
    // drawn for comparison.
    ellipse_engine(box, 0, 0, 40, 20, kEllipseOutline, 24, 8, 0, 0);
    const Bounds b = bounds_of(box.pixels());
    EXPECT_EQ(b.x1, 0);
    EXPECT_EQ(b.x2, 40);
    EXPECT_EQ(b.y1, 0);
    EXPECT_EQ(b.y2, 20);
    GridCanvas ellipse;
    ellipse_engine(ellipse, 0, 0, 16, 12, kEllipseOutline, 0, 0, 0, 0);
    for (int y = 0; y <= 6; ++y) {
        for (int x = 0; x <= 8; ++x) {
            EXPECT_EQ(box.lit(x, y), ellipse.lit(x, y)) << "top left " << x << "," << y;
            // The right-hand quarters are moved by the straight 24 columns and the lower ones by 8
            // rows, so box column 32 matches ellipse column 8 and box row 14 matches ellipse row
            // 6.
            EXPECT_EQ(box.lit(x + 32, y), ellipse.lit(x + 8, y)) << "top right " << x << "," << y;
            EXPECT_EQ(box.lit(x, y + 14), ellipse.lit(x, y + 6)) << "bottom left " << x << "," << y;
            EXPECT_EQ(box.lit(x + 32, y + 14), ellipse.lit(x + 8, y + 6))
                << "bottom right " << x << "," << y;
        }
    }
    // Straight pieces between the corners.
    for (int x = 8; x <= 32; ++x) EXPECT_TRUE(box.lit(x, 0) && box.lit(x, 20)) << x;
    for (int y = 6; y <= 14; ++y) EXPECT_TRUE(box.lit(0, y) && box.lit(40, y)) << y;
}

TEST(EllipseEngine, BoxTooSmallForTheRingDrawsNothing) {
    GridCanvas c;
    c.style_ = 0x1234;
    ellipse_engine(c, 5, 5, 3, 20, kEllipseOutline | kEllipseRing | kEllipseFill, 0, 0, 2, 2);
    EXPECT_TRUE(c.pixels().empty());
    // The engine has to give up before it touches the line style, not merely restore it
    // afterwards.
    EXPECT_EQ(c.style_changes, 0);
    // Straight pieces count as well.
    ellipse_engine(c, 5, 5, 20, 20, kEllipseOutline, 24, 0, 0, 0);
    EXPECT_TRUE(c.pixels().empty());
}

}  // namespace
}  // namespace vorlane
