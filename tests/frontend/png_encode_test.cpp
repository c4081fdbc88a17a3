// The PNG encoder of builds without libpng: libpng reads what it writes back to the
// same pixels, across several stored blocks and for a picture of one pixel.
#include "frontend/png_encode.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

namespace vorlane {
namespace {

std::vector<uint8_t> read_back(const std::vector<uint8_t>& file, int& w, int& h) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    w = int(image.width);
    h = int(image.height);
    return rgb;
}

TEST(PngEncode, LibpngReadsBackTheSamePixels) {
    // 640x350: more than 65535 bytes of rows, so several stored blocks.
    for (auto [w, h] : {std::pair{640, 350}, std::pair{1, 1}, std::pair{3, 2}}) {
        std::vector<uint8_t> rgb(size_t(w) * h * 3);
        for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7 + i / 641);
        int got_w = 0, got_h = 0;
        std::vector<uint8_t> back = read_back(encode_png_rgb(rgb, w, h), got_w, got_h);
        EXPECT_EQ(got_w, w);
        EXPECT_EQ(got_h, h);
        EXPECT_EQ(back, rgb) << w << "x" << h;
    }
}

TEST(PngEncode, RefusesPixelsThatDoNotFillTheSize) {
    EXPECT_TRUE(encode_png_rgb(std::vector<uint8_t>(11), 2, 2).empty());
    EXPECT_TRUE(encode_png_rgb({}, 0, 0).empty());
}

}  // namespace
}  // namespace vorlane
