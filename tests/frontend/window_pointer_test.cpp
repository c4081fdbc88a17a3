/*
 * Checks the mouse pointer drawn into a packed RGB buffer, an arrow in graphics modes and an
 * inverted cell in text mode, and the conversion of mode pixels to mouse driver units. Each
 * drawing case fills a fresh grey picture, so an untouched pixel still reads as the fill value.
 */
#include "frontend/window_pointer.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

struct Picture {
    int w, h;
    std::vector<uint8_t> rgb;
    Picture(int w_, int h_, uint8_t fill) : w(w_), h(h_), rgb(size_t(w_) * h_ * 3, fill) {}
    // Reads the red byte only, which is enough because fill and pointer are grey.
    int at(int x, int y) const { return rgb[(size_t(y) * w + x) * 3]; }
};

TEST(WindowPointer, ArrowTipAtThePosition) {
    Picture p(640, 480, 100);
    draw_pointer(p.rgb, p.w, p.h, false, 10, 20);
    EXPECT_EQ(p.at(10, 20), 0) << "tip is outline";
    EXPECT_EQ(p.at(11, 22), 255) << "inside is white";
    EXPECT_EQ(p.at(9, 20), 100) << "left of the tip untouched";
    EXPECT_EQ(p.at(12, 20), 100) << "right of the tip untouched";
    EXPECT_EQ(p.at(10, 35), 100) << "below the arrow untouched";
}

TEST(WindowPointer, ClippedAtEveryEdge) {
    // Positions beyond the picture draw what fits and nothing outside the buffer.
    const int positions[][2] = {{639, 479}, {-5, -5}, {635, 0}, {0, 470}, {5000, 5000}};
    for (const auto& pos : positions) {
        Picture p(640, 480, 100);
        draw_pointer(p.rgb, p.w, p.h, false, pos[0], pos[1]);
        EXPECT_EQ(p.rgb.size(), size_t(640) * 480 * 3);
    }
    // At the last pixel only the tip fits, and it must still be drawn.
    Picture p(640, 480, 100);
    draw_pointer(p.rgb, p.w, p.h, false, 639, 479);
    EXPECT_EQ(p.at(639, 479), 0);
}

TEST(WindowPointer, TextModeInvertsTheCell) {
    Picture p(720, 400, 30);
    draw_pointer(p.rgb, p.w, p.h, true, 16, 8);  // column 2, row 1
    // 255 - 30 = 225; the 9x16 cell covers x 18 to 26 and y 16 to 31.
    EXPECT_EQ(p.at(18, 16), 225);
    EXPECT_EQ(p.at(26, 31), 225);
    EXPECT_EQ(p.at(17, 16), 30);
    EXPECT_EQ(p.at(27, 16), 30);
    EXPECT_EQ(p.at(18, 32), 30);
}

TEST(WindowPointer, TextModeDriverUnits) {
    EXPECT_EQ(driver_position(true, Point{0, 0}), (Point{0, 0}));
    // 719 / 9 = 79 and 399 / 16 = 24, each times 8.
    EXPECT_EQ(driver_position(true, Point{719, 399}), (Point{632, 192}));
    EXPECT_EQ(driver_position(true, Point{18, 16}), (Point{16, 8}));
    EXPECT_EQ(driver_position(false, Point{719, 347}), (Point{719, 347}));
}

}  // namespace
}  // namespace vorlane
