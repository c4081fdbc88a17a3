/*
 * Draws small one-bit images onto a graphics page and reads the pixels back, checking that one
 * bits take the colour, zero bits leave the background, and clipping holds at the screen edges and
 * at the end of the image data. The tests also check that the video controller's registers are
 * back at neutral values after drawing.
 */
#include "gfx/blit_bits.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/draw_fixture.h"

namespace vorlane {
namespace {

// 10 x 2 pixels: row 0 1011001110, row 1 all set.
const std::vector<uint8_t> kImage = {10, 0, 2, 0, 0xB3, 0x80, 0xFF, 0xC0};
const char* kRow0 = "1011001110";

// Later drawing goes through the same registers, so a leftover plane mask, write mode or bit mask
// would spoil it.
void expect_neutral_controller(Machine& m) {
    EXPECT_EQ(m.video.seq(2), 0x0F);
    for (int i : {0, 1, 3, 5}) EXPECT_EQ(m.video.gc(i), 0) << i;
    EXPECT_EQ(m.video.gc(7), 0x0F);
    EXPECT_EQ(m.video.gc(8), 0xFF);
}

TEST(BlitBits, SetsOnlyThePixelsUnderOneBits) {
    // Both byte-aligned and shifted positions are covered. At x 7 the ten pixels run from 7 to 16
    // and touch three screen bytes.
    for (int x : {0, 3, 7, 8, 13}) {
        DrawFixture d(Display::Vga);
        d.paint(0, 0, 40, 5, 9);  // pixel value 8
        blit_bits(d.p, x, 2, kImage.data(), kImage.size(), 5, 1);
        // The loop looks one pixel beyond either end of the image, except at x 0, where nothing
        // lies to the left.
        for (int i = x ? -1 : 0; i <= 10; ++i) {
            const bool one = i >= 0 && i < 10 && kRow0[i] == '1';
            EXPECT_EQ(d.pixel(x + i, 2), one ? 5 : 8) << "x " << x << " + " << i;
            EXPECT_EQ(d.pixel(x + i, 3), i >= 0 && i < 10 ? 5 : 8) << "x " << x << " + " << i;
        }
        EXPECT_EQ(d.pixel(x, 1), 8);
        EXPECT_EQ(d.pixel(x, 4), 8);
        expect_neutral_controller(d.p.m);
    }
}

TEST(BlitBits, XorModeTogglesAndATwiceRestores) {
    DrawFixture d(Display::Ega);
    d.paint(0, 0, 40, 5, 9);
    const uint64_t before = d.region_hash(0, 0, 40, 5);
    blit_bits(d.p, 5, 1, kImage.data(), kImage.size(), 6, 3);
    EXPECT_EQ(d.pixel(5, 1), 8 ^ 6);
    EXPECT_EQ(d.pixel(6, 1), 8);
    blit_bits(d.p, 5, 1, kImage.data(), kImage.size(), 6, 3);
    EXPECT_EQ(d.region_hash(0, 0, 40, 5), before);
    expect_neutral_controller(d.p.m);
}

TEST(BlitBits, StaysOnTheScreenAndInsideTheImage) {
    DrawFixture d(Display::Vga);
    // The header claims 32 x 2 pixels, which needs 4 + 2 * 4 = 12 bytes, but only 9 are there.
    const std::vector<uint8_t> wide = {32,   0,    2,    0,   0xFF,
                                       0xFF, 0xFF, 0xFF, 0xFF};  // row 1 cut short
    blit_bits(d.p, 620, 478, wide.data(), wide.size(), 4, 1);
    EXPECT_EQ(d.pixel(639, 478), 4);
    EXPECT_EQ(d.pixel(0, 479), 0) << "no wrap into the next row";
    EXPECT_EQ(d.pixel(620, 479), 4) << "the byte the image holds";
    EXPECT_EQ(d.pixel(628, 479), 0) << "bytes past the image are not drawn";
    // The image starts five pixels left of the screen, so row 0 ends at 31 - 5 = 26 and the single
    // byte of row 1 ends at 7 - 5 = 2.
    blit_bits(d.p, -5, 0, wide.data(), wide.size(), 4, 1);
    EXPECT_EQ(d.pixel(0, 0), 4);
    EXPECT_EQ(d.pixel(26, 0), 4);
    EXPECT_EQ(d.pixel(27, 0), 0);
    EXPECT_EQ(d.pixel(2, 1), 4);
    EXPECT_EQ(d.pixel(3, 1), 0);
    // A row beyond the last one goes nowhere (the rest of video memory stays).
    blit_bits(d.p, 0, 480, wide.data(), wide.size(), 4, 1);
    // Colour 4 sets only plane 2, and a row takes 640 / 8 = 80 bytes, so this is where a stray row
    // 480 would show.
    EXPECT_EQ(d.p.m.video.plane(2)[480 * 80], 0);
    blit_bits(d.p, 0, 0, wide.data(), 3, 4, 1);  // no header: nothing
    expect_neutral_controller(d.p.m);
}

}  // namespace
}  // namespace vorlane
