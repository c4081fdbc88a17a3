/*
 * Checks the steps behind a screenshot: stretching the picture, writing it as PNG and choosing a
 * file name not yet in use. Pixels are tightly packed RGB, and a buffer too short for its stated
 * size is refused by both the stretch and the writer.
 */
#include "frontend/screenshot.h"
#include "frontend/window_shot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <set>

namespace vorlane {
namespace {

TEST(WindowShot, StretchRepeatsRowsNearestNeighbour) {
    // Two columns, two rows: 0x10 0x20 / 0x30 0x40 (grey) stretched to 2x3.
    std::vector<uint8_t> rgb = {0x10, 0x10, 0x10, 0x20, 0x20, 0x20,
                                0x30, 0x30, 0x30, 0x40, 0x40, 0x40};
    std::vector<uint8_t> out = stretch_rgb(rgb, 2, 2, 2, 3);
    ASSERT_EQ(out.size(), 18u);
    // Output row y takes source row y * 2 / 3, so rows 0, 0, 1.
    const uint8_t want[] = {0x10, 0x20, 0x10, 0x20, 0x30, 0x40};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[size_t(i) * 3], want[i]) << i;
    EXPECT_TRUE(stretch_rgb(rgb, 2, 3, 4, 4).empty()) << "buffer shorter than its size";
}

TEST(WindowShot, PngReadsBackWithLibpng) {
    std::filesystem::path path = std::filesystem::path(VORLANE_BINARY_DIR) / "window_shot_test.png";
    std::vector<uint8_t> rgb(size_t(5) * 3 * 3);
    // Bytes wrap past 255 but all 45 differ, so swapped channels or shifted rows would show.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7);
    ASSERT_TRUE(write_png(path.string(), rgb, 5, 3));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.string().c_str()));
    // Set between the two read calls: libpng converts to this format, and PNG_IMAGE_SIZE depends
    // on it.
    image.format = PNG_FORMAT_RGB;
    EXPECT_EQ(image.width, 5u);
    EXPECT_EQ(image.height, 3u);
    std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(back, rgb);
    std::filesystem::remove(path);
}

TEST(WindowShot, UnwritableFolderFailsCleanly) {
    std::vector<uint8_t> rgb(12, 0);
    // 2x2 needs exactly these 12 bytes, so only the path can fail here.
    EXPECT_FALSE(write_png("/nonexistent-folder/x.png", rgb, 2, 2));
    EXPECT_FALSE(write_png("unused.png", rgb, 3, 3)) << "buffer too short";
}

TEST(WindowShot, NamesNeverOverwrite) {
    std::set<std::string> taken;
    auto exists = [&](const std::string& p) { return taken.count(p) > 0; };
    EXPECT_EQ(free_shot_base(".", "20240102-030405", exists), "./vorlane-20240102-030405");
    // Either picture of a pair blocks the whole base name, so both files keep the same number.
    taken.insert("./vorlane-20240102-030405-4x3.png");
    EXPECT_EQ(free_shot_base(".", "20240102-030405", exists), "./vorlane-20240102-030405-2");
    taken.insert("./vorlane-20240102-030405-2.png");
    EXPECT_EQ(free_shot_base(".", "20240102-030405", exists), "./vorlane-20240102-030405-3");
}

}  // namespace
}  // namespace vorlane
