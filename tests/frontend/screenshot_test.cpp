// PNG screenshots, read back with libpng's own decoder.
#include "frontend/screenshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "support/png_read.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

TEST(Screenshot, NativeSizesAndColours) {
    struct Case {
        AdapterKind adapter;
        int mode, width, height;
        int colour;  // drawn in the top left corner
        // Eight bits a channel: a palette value of 42 out of 63 comes out as 42 * 255 / 63 = 170,
        // and 21 as 85.
        uint8_t r, g, b;
    } cases[] = {
        {AdapterKind::Vga, 18, 640, 480, 6, 170, 85, 0},  // standard brown (42, 21, 0)
        {AdapterKind::Ega, 16, 640, 350, 9, 85, 85, 255},
        {AdapterKind::Cga, 6, 640, 200, 1, 255, 255, 255},
        {AdapterKind::Hercules, 8, 720, 348, 1, 255, 255, 255},
        {AdapterKind::Vga, -1, 720, 400, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The adapter is part of the configuration, so each case needs a machine of its own.
        MachineConfig config = test_config();
        config.adapter = c.adapter;
        auto t = make_test_machine(config);
        Machine& m = t->machine;
        ASSERT_TRUE(m.gfx.set_video_mode(c.mode));
        m.gfx.set_colour(c.colour);
        m.gfx.rectangle(Gfx::kFilled, 0, 0, 3, 3);
        const std::string path = t->drive_c.path() + "/shot.png";
        ASSERT_TRUE(save_screenshot(m, path));
        RgbPicture shot;
        ASSERT_TRUE(read_png_file(path, shot));
        const std::vector<uint8_t>& rgb = shot.rgb;
        const int w = shot.w, h = shot.h;
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(rgb[0], c.r) << c.mode;
        EXPECT_EQ(rgb[1], c.g) << c.mode;
        EXPECT_EQ(rgb[2], c.b) << c.mode;
        // The red byte of the last pixel, bottom right, far from the drawn corner.
        EXPECT_EQ(rgb[(size_t(h) * w - 1) * 3], 0);  // the rest is black
    }
}

// Random video memory, palette and text font in every mode: each pixel of the file is
// the colour the adapter's memory gives it, read bit by bit here, and the window's
// RGB frame shows the same.
TEST(Screenshot, EveryPixelIsWhatVideoMemoryHolds) {
    struct Case {
        AdapterKind adapter;
        ScreenMode mode;
    } cases[] = {{AdapterKind::Vga, ScreenMode::Vga}, {AdapterKind::Ega, ScreenMode::Ega},
                 {AdapterKind::Vga, ScreenMode::Cga}, {AdapterKind::Hercules, ScreenMode::Hercules},
                 {AdapterKind::Vga, ScreenMode::Text}, {AdapterKind::Hercules, ScreenMode::Text}};
    // A fixed seed gives the same bytes in each run, so a failure can be repeated. The generator
    // runs on from case to case, which gives each mode different data.
    std::mt19937 rng(31);
    for (const Case& c : cases) {
        MachineConfig config = test_config();
        config.adapter = c.adapter;
        auto t = make_test_machine(config);
        Video& v = t->machine.video;
        ASSERT_TRUE(v.set_mode(c.mode));
        for (int p = 0; p < 4; ++p)
            for (uint32_t i = 0; i < Video::kPlaneSize; ++i) v.plane(p)[i] = uint8_t(rng());
        for (uint32_t i = 0; i < 0x10000; ++i) v.mono_memory()[i] = uint8_t(rng());
        for (int i = 0; i < 16; ++i) v.set_palette(i, rng() & 0x3F3F3F);
        std::vector<uint8_t> font(4096);
        for (uint8_t& b : font) b = uint8_t(rng());
        v.set_text_font(font.data());

        const ScreenShape s = v.shape();
        auto colour = [&](int x, int y) -> uint32_t {
            if (c.mode == ScreenMode::Text) {
                // Text cells are two bytes, character then attribute, 80 to a row, each 9 pixels
                // wide and 16 high. Pixel (20, 35) is in column 2 of row 2, so its cell starts (2
                // * 80 + 2) * 2 = 324 bytes after the text base, and it uses row 3 of the glyph.
                const uint8_t* cell = v.mono_memory() + (v.text_base() - 0xB0000) +
                                      (y / 16 * 80 + x / 9) * 2;
                const uint8_t bits = font[cell[0] * 16 + y % 16];
                const int gx = x % 9;
                // The font has only eight dots a row. The ninth repeats the eighth for characters
                // 0xC0 to 0xDF, so that horizontal lines join up, and is background for the
                // others.
                const bool on = gx < 8 ? bits >> (7 - gx) & 1
                                       : cell[0] >= 0xC0 && cell[0] <= 0xDF && (bits & 1);
                // The low four attribute bits are the foreground, the next three the background;
                // the top bit has no say in the colour.
                return v.palette(on ? cell[1] & 15 : cell[1] >> 4 & 7);
            }
            int index = 0;
            // Plane p supplies bit p of the colour number, and the leftmost pixel of a byte is its
            // top bit: x = 10 is bit 5 of byte 1.
            for (int p = 0; p < s.planes; ++p)
                index |= (v.scan_line(p, y)[x / 8] >> (7 - x % 8) & 1) << p;
            // With a single plane the palette plays no part: a set bit is white, a clear one
            // black.
            return s.planes == 1 ? (index ? 0x3F3F3F : 0) : v.palette(index);
        };
        const std::string path = t->drive_c.path() + "/shot.png";
        ASSERT_TRUE(save_screenshot(t->machine, path));
        RgbPicture shot, frame;
        ASSERT_TRUE(read_png_file(path, shot));
        ASSERT_EQ(shot.w, s.width);
        ASSERT_EQ(shot.h, s.height);
        // Differences are counted and checked once per mode, since an expectation per channel
        // could print hundreds of thousands of failures.
        int wrong = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const uint32_t want = colour(x, y);
                const uint8_t* got = &shot.rgb[(size_t(y) * s.width + x) * 3];
                // Red is in the lowest byte of a palette value, so channel k of the file matches
                // byte k; rgb8 widens its six bits to eight.
                for (int k = 0; k < 3; ++k) wrong += got[k] != rgb8(want >> (8 * k) & 0x3F);
            }
        EXPECT_EQ(wrong, 0) << int(c.mode);
        v.render_rgb(frame.rgb, frame.w, frame.h);
        EXPECT_TRUE(frame == shot) << int(c.mode);
    }
}

TEST(Screenshot, UnwritablePathFails) {
    auto t = make_test_machine();
    // The folder "missing" is never created, so the file cannot be opened, and the caller must
    // learn of it from the result.
    EXPECT_FALSE(save_screenshot(t->machine, t->drive_c.path() + "/missing/shot.png"));
}

}  // namespace
}  // namespace vorlane
