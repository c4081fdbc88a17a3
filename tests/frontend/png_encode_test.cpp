// The project's PNG encoder: libpng reads what it writes back to the same pixels, RGB
// across several stored blocks and for a picture of one pixel, palette pictures of
// the screen's sizes.
#include "frontend/png_encode.h"

#include <gtest/gtest.h>

#include "platform/video.h"
#include "support/png_read.h"

namespace vorlane {
namespace {

TEST(PngEncode, LibpngReadsBackTheSamePixels) {
    // 640x350: more than 65535 bytes of rows, so several stored blocks.
    for (auto [w, h] : {std::pair{640, 350}, std::pair{1, 1}, std::pair{3, 2}}) {
        std::vector<uint8_t> rgb(size_t(w) * h * 3);
        for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7 + i / 641);
        RgbPicture back;
        ASSERT_TRUE(read_png_memory(encode_png_rgb(rgb, w, h), back));
        EXPECT_EQ(back.w, w);
        EXPECT_EQ(back.h, h);
        EXPECT_EQ(back.rgb, rgb) << w << "x" << h;
    }
}

// Palette pictures: libpng reads every pixel back as the palette colour of its nibble,
// for two colours and sixteen, one row and many (the deflated stream spans blocks).
TEST(PngEncode, PalettePicturesReadBackAsTheirColours) {
    struct Case {
        int w, h, colours;
    } cases[] = {{640, 480, 16}, {720, 348, 2}, {2, 1, 16}, {6, 3, 5}};
    for (const Case& c : cases) {
        IndexedFrame f;
        f.width = c.w;
        f.height = c.h;
        f.colours = c.colours;
        for (size_t i = 0; i < f.palette.size(); ++i) f.palette[i] = uint8_t(i * 37 + 11);
        f.pixels.resize(size_t(f.row_bytes()) * c.h);
        for (size_t i = 0; i < f.pixels.size(); ++i) {
            const int hi = int(i * 7 / 3 + i / 641) % c.colours, lo = int(i * 5 + 3) % c.colours;
            f.pixels[i] = uint8_t(hi << 4 | lo);
        }
        RgbPicture back;
        ASSERT_TRUE(read_png_memory(encode_png_indexed(f), back)) << c.w << "x" << c.h;
        ASSERT_EQ(back.w, c.w);
        ASSERT_EQ(back.h, c.h);
        std::vector<uint8_t> want;
        for (uint8_t b : f.pixels)
            for (int index : {b >> 4, b & 15})
                want.insert(want.end(), &f.palette[size_t(index) * 3],
                            &f.palette[size_t(index) * 3 + 3]);
        EXPECT_EQ(back.rgb, want) << c.w << "x" << c.h;
    }
}

TEST(PngEncode, RefusesPixelsThatDoNotFillTheSize) {
    EXPECT_TRUE(encode_png_rgb(std::vector<uint8_t>(11), 2, 2).empty());
    EXPECT_TRUE(encode_png_rgb({}, 0, 0).empty());
    IndexedFrame f;
    f.width = 4, f.height = 2, f.colours = 16;
    f.pixels.resize(3);
    EXPECT_TRUE(encode_png_indexed(f).empty()) << "pixels short of the size";
    f.pixels.resize(4);
    f.colours = 17;
    EXPECT_TRUE(encode_png_indexed(f).empty()) << "more colours than four bits index";
    f.colours = 16, f.width = 3, f.height = 1;
    EXPECT_TRUE(encode_png_indexed(f).empty()) << "an odd width";
}

}  // namespace
}  // namespace vorlane
