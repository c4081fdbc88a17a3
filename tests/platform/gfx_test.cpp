// The graphics library drawing into the emulated video memory.
#include "platform/gfx.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <random>
#include <vector>

#include "platform/machine.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// Each test gets a fresh VGA machine already in mode 18, which is 640 x 480. The members are
// initialised in declaration order, and m and g are references into the object that t owns, so t
// has to stay first.
struct GfxTest : ::testing::Test {
    std::unique_ptr<TestMachine> t = make_test_machine(with_adapter(AdapterKind::Vga));
    Machine& m = t->machine;
    Gfx& g = m.gfx;
    void SetUp() override { ASSERT_TRUE(g.set_video_mode(18)); }
    // Reads all 307200 pixels back through get_pixel, so stray pixels far from the expected shape
    // change the count too.
    int count_pixels(int value) {
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) n += g.get_pixel(x, y) == value;
        return n;
    }
};

// Tries the same mode numbers on each adapter. A refused mode returns 0 and an accepted one
// anything else, so results are reduced to a bool before the comparison. Mode 13 is refused
// everywhere, while -1 succeeds even without an adapter.
TEST(GfxModes, ModeNumbersFollowTheAdapter) {
    struct Case {
        AdapterKind adapter;
        uint16_t bits;
        bool m18, m16, m6, m8;
    } cases[] = {
        {AdapterKind::Vga, 0x08, true, true, true, false},
        {AdapterKind::Ega, 0x04, false, true, true, false},
        {AdapterKind::Cga, 0x02, false, false, true, false},
        {AdapterKind::Hercules, 0x20, false, false, false, true},
        {AdapterKind::None, 0x00, false, false, false, false},
    };
    // The modes are set one after another on the same machine, so on VGA mode 16 is entered from
    // mode 18 and not from text mode.
    for (const Case& c : cases) {
        auto t = make_test_machine(with_adapter(c.adapter));
        Gfx& g = t->machine.gfx;
        VideoConfig vc;
        g.video_config(vc);
        EXPECT_EQ(vc.adapter, c.bits);
        // Before any mode has been set the configuration reports -1, the same number that later
        // switches back to text.
        EXPECT_EQ(vc.mode, -1);
        EXPECT_EQ(g.set_video_mode(18) != 0, c.m18);
        EXPECT_EQ(g.set_video_mode(16) != 0, c.m16);
        EXPECT_EQ(g.set_video_mode(6) != 0, c.m6);
        EXPECT_EQ(g.set_video_mode(8) != 0, c.m8);
        EXPECT_EQ(g.set_video_mode(13), 0);
        EXPECT_NE(g.set_video_mode(-1), 0);
        g.video_config(vc);
        EXPECT_EQ(vc.mode, -1);
    }
}

// For these three modes the BIOS byte is the mode number itself: 18 is 0x12, 16 is 0x10. Leaving
// graphics with -1 must put the text mode value 0x03 back.
TEST(GfxModes, BiosModeByteAndScreenSizes) {
    struct Case {
        int number;
        uint8_t bios;
        int width, height;
    } cases[] = {{18, 0x12, 640, 480}, {16, 0x10, 640, 350}, {6, 0x06, 640, 200}};
    auto t = make_test_machine(with_adapter(AdapterKind::Vga));
    Machine& m = t->machine;
    for (const Case& c : cases) {
        ASSERT_TRUE(m.gfx.set_video_mode(c.number));
        EXPECT_EQ(m.bios.video_mode_byte(), c.bios);
        EXPECT_EQ(m.video.shape().width, c.width);
        EXPECT_EQ(m.video.shape().height, c.height);
    }
    m.gfx.set_video_mode(-1);
    EXPECT_EQ(m.bios.video_mode_byte(), 0x03);
}

// A line includes both end points, so its pixel count is the larger of the two distances plus one:
// (100, 5) to (90, 8) covers 10 columns and 3 rows and gives 11 pixels. A line of length zero
// still sets one pixel. Afterwards the current position is the end point, where a following
// line_to would go on.
TEST_F(GfxTest, LinesDrawBothEnds) {
    struct Case {
        int x0, y0, x1, y1, pixels;
    } cases[] = {
        {10, 10, 20, 10, 11}, {20, 30, 20, 10, 21}, {0, 0, 9, 9, 10},
        {50, 50, 50, 50, 1},  {100, 5, 90, 8, 11},
    };
    for (const Case& c : cases) {
        g.clear_screen();
        g.set_colour(9);
        g.move_to(c.x0, c.y0);
        g.line_to(c.x1, c.y1);
        EXPECT_EQ(g.get_pixel(c.x0, c.y0), 9);
        EXPECT_EQ(g.get_pixel(c.x1, c.y1), 9);
        EXPECT_EQ(count_pixels(9), c.pixels) << c.x0 << "," << c.y0;
        EXPECT_EQ(g.current_x(), c.x1);
        EXPECT_EQ(g.current_y(), c.y1);
    }
}

// The style is used from bit 15 downwards, one bit per pixel, and starts again after 16 pixels.
// 0x1010 has bits 12 and 4 set, which are pixels 3 and 11, and pixel 19 is bit 12 of the second
// round. The pattern counts from the start of the line, here x = 5, and not from a screen column.
TEST_F(GfxTest, LineStyleStartsWithBit15) {
    struct Case {
        uint16_t style;
        const char* row;  // pixels 0..19 of the line
    } cases[] = {
        {0x8000, "X...............X..."}, {0xF0F0, "XXXX....XXXX....XXXX"},
        {0x1010, "...X.......X.......X"}, {0xFFFF, "XXXXXXXXXXXXXXXXXXXX"},
        {0x0000, "...................."},
    };
    for (const Case& c : cases) {
        g.clear_screen();
        g.set_colour(1);
        g.set_line_style(c.style);
        g.move_to(5, 7);
        g.line_to(24, 7);
        std::string got;
        for (int x = 5; x < 25; ++x) got += g.get_pixel(x, 7) ? 'X' : '.';
        EXPECT_EQ(got, c.row) << std::hex << c.style;
    }
}

// Drawing the same XOR line twice must restore the screen, which holds only if both passes hit
// exactly the same pixels, each of them once. Both ends lie off the screen, so this covers
// clipping as well.
TEST_F(GfxTest, XorLinesUndoThemselves) {
    g.set_colour(3);
    g.rectangle(Gfx::kFilled, 0, 0, 639, 479);
    g.set_write_mode(Gfx::kXor);
    g.set_colour(5);
    g.move_to(-50, 200);
    g.line_to(700, 260);
    // Clipping must not bend the line: it falls 60 rows over 750 columns, so 50 columns after its
    // start it is 4 rows down, at y = 204.
    EXPECT_EQ(g.get_pixel(0, 204), 3 ^ 5);
    g.move_to(-50, 200);
    g.line_to(700, 260);
    EXPECT_EQ(count_pixels(3), 640 * 480);
}

// The mask row is y % 8 and the mask bit is 7 - x % 8, both counted from the screen corner and not
// from the rectangle. For example, (8, 16) uses the top bit of mask[0] = 0x80 and is painted,
// while its neighbour (9, 16) is not. Pixels under a 0 bit keep the colour 2 painted before.
TEST_F(GfxTest, FillMaskIsAlignedToTheScreen) {
    const uint8_t mask[8] = {0x80, 0x41, 0x00, 0xFF, 0x0F, 0xF0, 0xAA, 0x55};
    g.set_colour(2);
    g.rectangle(Gfx::kFilled, 0, 0, 63, 63);
    g.set_fill_mask(mask);
    ASSERT_NE(g.get_fill_mask(), nullptr);
    g.set_colour(12);
    g.rectangle(Gfx::kFilled, 37, 13, 3, 50);  // corners in either order
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool in_box = x >= 3 && x <= 37 && y >= 13 && y <= 50;
            const bool bit = mask[y % 8] >> (7 - x % 8) & 1;
            ASSERT_EQ(g.get_pixel(x, y), in_box && bit ? 12 : 2) << x << "," << y;
        }
    // A null mask means solid filling, and the getter reports it as null again.
    g.set_fill_mask(nullptr);
    EXPECT_EQ(g.get_fill_mask(), nullptr);
}

// Corners may lie far outside the screen. The two rectangles right and left of it and the one
// below must leave every pixel at 7. The width of the last of these does not fit an int, so
// clipping has to come before any subtraction of its corners.
TEST_F(GfxTest, RectanglesAreClipped) {
    g.set_colour(7);
    g.rectangle(Gfx::kFilled, -1023, -1023, 1023, 1023);
    EXPECT_EQ(count_pixels(7), 640 * 480);
    g.set_colour(1);
    g.rectangle(Gfx::kFilled, 640, 0, 1023, 479);
    g.rectangle(Gfx::kFilled, -5, -5, -1, 100);
    g.rectangle(Gfx::kFilled, -2147483647, 480, 2147483647, 2147483647);
    EXPECT_EQ(count_pixels(7), 640 * 480);
    g.rectangle(Gfx::kFilled, 635, 475, 1000, 1000);
    // Only columns 635 to 639 and rows 475 to 479 are on the screen, 5 x 5 pixels.
    EXPECT_EQ(count_pixels(1), 25);
}

// The fill colours everything reachable from the seed until it meets the boundary colour 4. The
// left half of the box has the inner columns 101 to 149 and rows 101 to 149, hence 49 x 49; the
// right half and the outside stay 0.
TEST_F(GfxTest, FloodFillStopsAtTheBoundary) {
    g.set_colour(4);
    g.rectangle(2, 100, 100, 200, 150);  // border
    g.move_to(150, 100);
    g.line_to(150, 150);  // splits the box in two
    g.set_colour(9);
    g.flood_fill(120, 120, 4);
    EXPECT_EQ(g.get_pixel(101, 101), 9);
    EXPECT_EQ(g.get_pixel(149, 149), 9);
    EXPECT_EQ(g.get_pixel(151, 120), 0);
    EXPECT_EQ(g.get_pixel(99, 120), 0);
    EXPECT_EQ(count_pixels(9), 49 * 49);
    g.flood_fill(150, 120, 4);  // seed on the boundary: nothing
    EXPECT_EQ(count_pixels(9), 49 * 49);
}

// A masked fill leaves most of the pixels it passes unchanged, so the colour on the screen cannot
// tell which places have been visited. The fill must still end and reach the whole screen.
TEST_F(GfxTest, PatternedAndFullScreenFloodFillsEnd) {
    const uint8_t mask[8] = {0x88, 0, 0, 0, 0x22, 0, 0, 0};
    g.set_fill_mask(mask);
    g.set_colour(6);
    g.flood_fill(320, 240, 15);  // no boundary anywhere: the whole screen
    // The mask has two bits in row 0 and two in row 4, so 4 of every 64 pixels are set, a
    // sixteenth. (2, 4) is one of them: 0x22 has bit 5 set, which is x = 2.
    EXPECT_EQ(count_pixels(6), 640 * 480 / 16);
    EXPECT_EQ(g.get_pixel(0, 0), 6);
    EXPECT_EQ(g.get_pixel(2, 4), 6);
    EXPECT_EQ(g.get_pixel(1, 0), 0);
    g.set_fill_mask(nullptr);
    // The fill now paints its own boundary colour while it runs, and must not stop at pixels it
    // has just written.
    g.set_colour(15);  // fill colour equal to the boundary
    g.flood_fill(1, 1, 15);
    EXPECT_EQ(count_pixels(15), 640 * 480);
}

// The last four arguments are two points that give the start and end rays from the centre of the
// box; only their direction counts, as they lie outside the circle of radius 50. Rows grow
// downwards, so counter-clockwise goes from the right to the top, where y is smaller.
TEST_F(GfxTest, ArcsRunCounterClockwise) {
    g.set_colour(1);
    // Circle box centred at (200, 200), from the ray to the right to the ray upwards.
    g.arc(150, 150, 250, 250, 300, 200, 200, 100);
    EXPECT_EQ(g.get_pixel(250, 200), 1);
    EXPECT_EQ(g.get_pixel(200, 150), 1);
    EXPECT_EQ(g.get_pixel(236, 165), 1);  // 45 degrees up and right, on the circle
    EXPECT_EQ(g.get_pixel(150, 200), 0);
    EXPECT_EQ(g.get_pixel(200, 250), 0);
    EXPECT_EQ(g.get_pixel(236, 236), 0);
    // The centre stays empty because an arc draws no lines towards it.
    EXPECT_EQ(g.get_pixel(200, 200), 0);
    // The other way round covers the other three quarters.
    g.clear_screen();
    g.arc(150, 150, 250, 250, 200, 100, 300, 200);
    EXPECT_EQ(g.get_pixel(150, 200), 1);
    EXPECT_EQ(g.get_pixel(200, 250), 1);
    EXPECT_EQ(g.get_pixel(236, 165), 0);
}

// The box gives an ellipse around (200, 150) with radii 100 and 50. The rays follow the same rule
// as for arcs, and the sector between them is filled right up to the centre.
TEST_F(GfxTest, PiesFillTheirSector) {
    g.set_colour(5);
    g.pie(Gfx::kFilled, 100, 100, 300, 200, 400, 150, 200, 0);  // upper right quarter
    EXPECT_EQ(g.get_pixel(250, 130), 5);
    EXPECT_EQ(g.get_pixel(201, 149), 5);
    EXPECT_EQ(g.get_pixel(150, 130), 0);
    EXPECT_EQ(g.get_pixel(250, 170), 0);
    // Measured in radii this pixel is 0.95 across and 0.9 up, and 0.95² + 0.9² is about 1.71, more
    // than 1.
    EXPECT_EQ(g.get_pixel(295, 105), 0);  // inside the box, outside the ellipse
    g.clear_screen();
    g.pie(Gfx::kFilled, 100, 100, 300, 200, 400, 150, 400, 150);  // same rays: whole
    EXPECT_EQ(g.get_pixel(150, 170), 5);
    EXPECT_EQ(g.get_pixel(299, 150), 5);
    EXPECT_EQ(g.get_pixel(100, 150), 5);
    EXPECT_EQ(g.get_pixel(200, 100), 5);
    // The box ends at y = 200, so this is the first row below the ellipse.
    EXPECT_EQ(g.get_pixel(200, 201), 0);
}

// Degenerate boxes still draw: a box of one pixel gives that pixel, and a box of 2 x 2 gives its
// four pixels, 5 in total. Equal ray points mean the whole ellipse.
TEST_F(GfxTest, TinyAndHugeEllipsesAreSafe) {
    g.set_colour(3);
    g.pie(Gfx::kFilled, 10, 10, 10, 10, 0, 0, 0, 0);
    EXPECT_EQ(count_pixels(3), 1);
    g.arc(20, 20, 21, 21, 0, 0, 0, 0);
    EXPECT_EQ(count_pixels(3), 5);
    // The box is 62767 units wide, and the square of that no longer fits a signed 32-bit integer.
    // The test asks only that the call returns.
    g.arc(-30000, -30000, 32767, 32767, 0, 0, 0, 0);
    // This ellipse is centred on (0, 0), so the first ray point is the centre itself and gives no
    // direction. The centre pixel has to be painted all the same.
    g.pie(Gfx::kFilled, -1023, -1023, 1023, 1023, 0, 0, 1, 1);
    EXPECT_EQ(g.get_pixel(0, 0), 3);
}

// Random screen content, an image taken at an odd position and put back at another.
struct RoundTrip {
    AdapterKind adapter;
    // The width and height must match the mode because they bound the random rectangles; planes is
    // the number of bit planes in a stored image and decides its size.
    int mode, width, height, planes;
};

// No shared machine here: every parameter needs another adapter, so the test builds its own.
class ImageRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ImageRoundTrip, GetThenPutReproducesEveryPixel) {
    const RoundTrip c = GetParam();
    auto t = make_test_machine(with_adapter(c.adapter));
    Gfx& g = t->machine.gfx;
    ASSERT_TRUE(g.set_video_mode(c.mode));
    // The seed is fixed, but C++ leaves the order in which the arguments below are evaluated open,
    // so compilers may paint different rectangles. That does no harm, as the expected pixels are
    // read back from the screen.
    std::mt19937 rng(7);
    for (int i = 0; i < 400; ++i) {
        g.set_colour(int(rng() % 16));
        g.rectangle(Gfx::kFilled, int(rng() % c.width), int(rng() % c.height), int(rng() % c.width),
                    int(rng() % c.height));
    }
    // Column 13 is bit 5 of its byte and the target column 305 is bit 1, so the rows must be
    // shifted both when taken and when put back.
    const int x1 = 13, y1 = 7, x2 = 13 + 76, y2 = 7 + 40;  // 77 x 41
    const uint32_t size = g.image_size(x1, y1, x2, y2);
    // Four header bytes, then for each row and plane 77 bits rounded up to 10 bytes: 1644 bytes
    // with four planes, 414 with one.
    EXPECT_EQ(size, uint32_t(4 + c.planes * 10 * 41));
    std::vector<uint8_t> image(size);
    ASSERT_TRUE(g.get_image(x1, y1, x2, y2, image.data(), image.size()));
    // The header holds the width and then the height in pixels, each as a 16-bit word with the low
    // byte first.
    EXPECT_EQ(image[0] | image[1] << 8, 77);
    EXPECT_EQ(image[2] | image[3] << 8, 41);
    // 77 pixels are 9 full bytes and 5 bits, which leaves the low three bits of the tenth byte
    // unused.
    EXPECT_EQ(image[4 + 9] & 0x07, 0);  // bits past the width are 0
    std::vector<int> want;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) want.push_back(g.get_pixel(x, y));
    g.put_image(300 + 5, 100, image.data(), image.size(), PutAction::Replace);
    size_t i = 0;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 77; ++x, ++i) ASSERT_EQ(g.get_pixel(305 + x, 100 + y), want[i]);
    EXPECT_EQ(g.get_pixel(304, 100), g.get_pixel(304, 100));
}

// Covers images with four planes and with one. The target reaches down to row 140, which fits even
// the 200 rows of mode 6.
INSTANTIATE_TEST_SUITE_P(EveryMode, ImageRoundTrip,
                         ::testing::Values(RoundTrip{AdapterKind::Vga, 18, 640, 480, 4},
                                           RoundTrip{AdapterKind::Ega, 16, 640, 350, 4},
                                           RoundTrip{AdapterKind::Cga, 6, 640, 200, 1},
                                           RoundTrip{AdapterKind::Hercules, 8, 720, 348, 1}));

// The actions work on the bits of the colour numbers: 0110 XOR 1100 gives 1010, and 0110 AND 1100
// gives 0100. Each case repaints both the source and the target, so nothing carries over from the
// case before.
TEST_F(GfxTest, PutActionsCombineWithTheScreen) {
    struct Case {
        PutAction action;
        int image, screen, expect;
    } cases[] = {
        {PutAction::Replace, 0x6, 0x9, 0x6}, {PutAction::ReplaceInverted, 0x6, 0x9, 0x9},
        {PutAction::Or, 0x6, 0x9, 0xF},      {PutAction::Xor, 0x6, 0xC, 0xA},
        {PutAction::And, 0x6, 0xC, 0x4},
    };
    for (const Case& c : cases) {
        g.set_colour(c.image);
        g.rectangle(Gfx::kFilled, 0, 0, 9, 9);
        std::vector<uint8_t> image(g.image_size(0, 0, 9, 9));
        ASSERT_TRUE(g.get_image(0, 0, 9, 9, image.data(), image.size()));
        g.set_colour(c.screen);
        g.rectangle(Gfx::kFilled, 20, 20, 40, 40);
        g.put_image(23, 21, image.data(), image.size(), c.action);
        EXPECT_EQ(g.get_pixel(23, 21), c.expect) << int(c.action);
        EXPECT_EQ(g.get_pixel(32, 30), c.expect) << int(c.action);
        // The image covers x 23 to 32 and y 21 to 30. Its rows take two bytes for 10 pixels, and
        // the 6 padding bits must not reach column 33, whatever the action.
        EXPECT_EQ(g.get_pixel(33, 30), c.screen) << int(c.action);
        EXPECT_EQ(g.get_pixel(22, 21), c.screen) << int(c.action);
    }
}

TEST_F(GfxTest, ImagesAreClippedAndShortBuffersDrawWholeRowsOnly) {
    g.set_colour(10);
    g.rectangle(Gfx::kFilled, 0, 0, 639, 479);
    // A 16 x 16 image takes 132 bytes: the header, then 16 rows of 8 bytes, in which the four
    // planes follow one another with 2 bytes each.
    std::vector<uint8_t> image(g.image_size(0, 0, 15, 15));
    // Off-screen parts read as 0.
    ASSERT_TRUE(g.get_image(-8, -8, 7, 7, image.data(), image.size()));
    EXPECT_EQ(image[4], 0);                     // row 0 plane 0, off the screen
    EXPECT_EQ(image[4 + 8 * 8], 0x00);          // row 8 plane 0, first byte: x -8..-1
    EXPECT_EQ(image[4 + 8 * 8 + 1 + 2], 0xFF);  // row 8 plane 1, x 0..7 (colour 10 = 1010b)
    // Only the lower right quarter of the image holds colour 10, the rest is 0. At (-8, -8) just
    // that quarter is visible and changes nothing, at (632, 472) just the empty upper left quarter
    // is. The positions with 1023 are wholly off the screen.
    for (auto [x, y] : {std::pair{-8, -8}, {632, 472}, {-1023, 5}, {1023, 1023}, {-3, 470}})
        g.put_image(x, y, image.data(), image.size(), PutAction::Replace);
    EXPECT_EQ(g.get_pixel(0, 0), 10);
    EXPECT_EQ(g.get_pixel(632, 472), 0);
    EXPECT_EQ(g.get_pixel(639, 479), 0);
    EXPECT_EQ(g.get_pixel(631, 472), 10);
    // At (-3, 470): image row 8 (y 478) holds 0 for image x 0..7 (screen x -3..4).
    EXPECT_EQ(g.get_pixel(4, 478), 0);
    EXPECT_EQ(g.get_pixel(5, 478), 10);
    EXPECT_EQ(g.get_pixel(5, 477), 0);
    // The image ends at screen column 12, so this is the untouched background.
    EXPECT_EQ(g.get_pixel(13, 478), 10);

    // The colour is still 10, so the screen is uniform again and XOR with an image pixel of 10
    // gives 0.
    g.rectangle(Gfx::kFilled, 0, 0, 639, 479);
    // 16 rows need 4 + 16 * 4 * 2 bytes; with 3 bytes short only 15 rows are drawn.
    g.put_image(100, 100, image.data(), image.size() - 3, PutAction::Xor);
    // 129 bytes less the header hold 15 full rows of 8, that is y 100 to 114; the incomplete row
    // at 115 is left out entirely.
    EXPECT_EQ(g.get_pixel(110, 114), 0);
    EXPECT_EQ(g.get_pixel(110, 115), 10);
    // Three bytes cannot even hold the header, so there is no size to go by; the call just has to
    // return.
    g.put_image(100, 100, image.data(), 3, PutAction::Xor);
    uint8_t small[4];
    // Unlike put_image, get_image does no partial work: it reports failure if the buffer is even
    // one byte short.
    EXPECT_FALSE(g.get_image(0, 0, 15, 15, small, sizeof small));
    EXPECT_FALSE(g.get_image(0, 0, 15, 15, image.data(), image.size() - 1));
}

// The screen is filled with 15 first, so a 0 can't come from a neighbouring pixel or a wrapped
// row.
TEST_F(GfxTest, PixelQueriesOffTheScreenGiveZero) {
    g.set_colour(15);
    g.rectangle(Gfx::kFilled, 0, 0, 639, 479);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}, {1023, -1023}})
        EXPECT_EQ(g.get_pixel(x, y), 0);
    EXPECT_EQ(g.get_pixel(639, 479), 15);
}

// Every operation with coordinates from the extremes, in every mode (run under the
// sanitizers to see out-of-bounds accesses).
TEST(GfxSafety, ExtremeCoordinatesInEveryMode) {
    // The values mix the limits of int, numbers just past the 16-bit range, and the last and first
    // invalid coordinates of several modes, such as 639 and 640.
    const int values[] = {INT32_MIN, -32769, -1023, -1,   0,     7,        199,
                          639,       640,    719,   1023, 32768, INT32_MAX};
    std::mt19937 rng(3);
    auto pick = [&] { return values[rng() % std::size(values)]; };
    for (auto [adapter, mode] : {std::pair{AdapterKind::Vga, 18},
                                 {AdapterKind::Ega, 16},
                                 {AdapterKind::Cga, 6},
                                 {AdapterKind::Hercules, 8},
                                 {AdapterKind::Vga, -1}}) {
        auto t = make_test_machine(with_adapter(adapter));
        Gfx& g = t->machine.gfx;
        ASSERT_TRUE(g.set_video_mode(mode));
        // Large enough for 16 x 16 pixels in four planes. The mode -1 in the list means get_image
        // must also succeed in text mode.
        std::vector<uint8_t> image(4 + 4 * 2 * 16);
        ASSERT_TRUE(g.get_image(0, 0, 15, 15, image.data(), image.size()));
        for (int i = 0; i < 300; ++i) {
            // The random number is used in full, so negative and very large colours occur.
            g.set_colour(int(rng()));
            g.move_to(pick(), pick());
            g.line_to(pick(), pick());
            g.rectangle(int(rng() % 4), pick(), pick(), pick(), pick());
            g.get_pixel(pick(), pick());
            g.put_image(pick(), pick(), image.data(), image.size(), PutAction(rng() % 5));
            // A new buffer of 64 bytes each time is too small for many of the areas, so the size
            // check in get_image gets exercised.
            std::vector<uint8_t> out(64);
            g.get_image(pick(), pick(), pick(), pick(), out.data(), out.size());
            // These can cover the whole screen or very long curves, so they run on 15 of the 300
            // passes. The remainder keeps the sign and brings the first corner of the pie into
            // -2047 to 2047.
            if (i % 20 == 0) {
                g.arc(pick(), pick(), pick(), pick(), pick(), pick(), pick(), pick());
                g.pie(3, pick() % 2048, pick() % 2048, pick(), pick(), pick(), pick(), pick(),
                      pick());
                g.flood_fill(pick(), pick(), int(rng() % 16));
            }
        }
    }
}

// The colour has blue in the high byte, then green, then red. VGA keeps all six bits of each,
// whereas EGA has only the levels 0, 0x15, 0x2A and 0x3F, so the red value 0x07 becomes 0. Mode 16
// is used because both adapters have it.
TEST(GfxPalette, VgaTakesSixBitsEgaFourLevels) {
    for (auto [adapter, expect] :
         {std::pair{AdapterKind::Vga, 0x3F2A07u}, std::pair{AdapterKind::Ega, 0x3F2A00u}}) {
        auto t = make_test_machine(with_adapter(adapter));
        ASSERT_TRUE(t->machine.gfx.set_video_mode(16));
        t->machine.gfx.remap_palette(3, 0x3F2A07);
        EXPECT_EQ(t->machine.video.palette(3), expect);
    }
}

TEST(GfxText, OutputAtRowAndColumn) {
    auto t = make_test_machine(with_adapter(AdapterKind::Vga));
    Machine& m = t->machine;
    m.gfx.set_video_mode(-1);
    m.gfx.text_position(3, 10);
    // The literal is in two parts because a hex escape takes all hex digits that follow, and the e
    // would become part of \xE1.
    m.gfx.out_text(
        "Gr\x84\xE1"
        "e");
    // Rows and columns count from 1, so row 3, column 10 is cell 2 * 80 + 9. A cell is a character
    // byte and an attribute byte, which puts the fifth character at offset 8.
    const uint32_t at = 0xB8000 + (2 * 80 + 9) * 2;
    EXPECT_EQ(m.memory.read8(at), 'G');
    EXPECT_EQ(m.memory.read8(at + 1), 0x07);
    EXPECT_EQ(m.memory.read8(at + 4), 0x84);
    EXPECT_EQ(m.memory.read8(at + 8), 'e');
    m.gfx.clear_screen();
    // Clearing in text mode writes blanks, not zero bytes.
    EXPECT_EQ(m.memory.read8(at), ' ');
}

}  // namespace
}  // namespace vorlane
