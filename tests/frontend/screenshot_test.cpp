// PNG screenshots, read back with libpng's own decoder.
#include "frontend/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "support/test_machine.h"

namespace vorlane {
namespace {

bool read_png(const std::string& path, std::vector<uint8_t>& rgb, int& w, int& h) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    w = int(image.width);
    h = int(image.height);
    rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

TEST(Screenshot, NativeSizesAndColours) {
    struct Case {
        AdapterKind adapter;
        int mode, width, height;
        int colour;  // drawn in the top left corner
        uint8_t r, g, b;
    } cases[] = {
        {AdapterKind::Vga, 18, 640, 480, 6, 170, 85, 0},  // standard brown (42, 21, 0)
        {AdapterKind::Ega, 16, 640, 350, 9, 85, 85, 255},
        {AdapterKind::Cga, 6, 640, 200, 1, 255, 255, 255},
        {AdapterKind::Hercules, 8, 720, 348, 1, 255, 255, 255},
        {AdapterKind::Vga, -1, 720, 400, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        MachineConfig config = test_config();
        config.adapter = c.adapter;
        auto t = make_test_machine(config);
        Machine& m = t->machine;
        ASSERT_TRUE(m.gfx.set_video_mode(c.mode));
        m.gfx.set_colour(c.colour);
        m.gfx.rectangle(Gfx::kFilled, 0, 0, 3, 3);
        const std::string path = t->drive_c.path() + "/shot.png";
        ASSERT_TRUE(save_screenshot(m, path));
        std::vector<uint8_t> rgb;
        int w, h;
        ASSERT_TRUE(read_png(path, rgb, w, h));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(rgb[0], c.r) << c.mode;
        EXPECT_EQ(rgb[1], c.g) << c.mode;
        EXPECT_EQ(rgb[2], c.b) << c.mode;
        EXPECT_EQ(rgb[(size_t(h) * w - 1) * 3], 0);  // the rest is black
    }
}

TEST(Screenshot, UnwritablePathFails) {
    auto t = make_test_machine();
    EXPECT_FALSE(save_screenshot(t->machine, t->drive_c.path() + "/missing/shot.png"));
}

}  // namespace
}  // namespace vorlane
