/*
 * Checks the geometry between a screen mode's pixels and the window, as plain arithmetic with no
 * window opened. Tables of sizes go through fit_picture, which places the picture in a window, and
 * window_size_for, which picks the window to start with. window_to_mode goes the other way, from a
 * window position to a mode pixel. The last test feeds it the rectangle from fit_picture, so the
 * two must agree on every column and row.
 */
#include "frontend/scaling.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

// The first flag stretches the picture to 4:3, the second allows only whole-number scales.
constexpr ScaleOptions kAspect{true, false};
constexpr ScaleOptions kSquare{false, false};
constexpr ScaleOptions kIntAspect{true, true};
constexpr ScaleOptions kIntSquare{false, true};

struct FitCase {
    const char* what;
    int mode_w, mode_h, win_w, win_h;
    ScaleOptions opt;
    Rect want;
};

TEST(Scaling, FitsPictureIntoWindow) {
    // In the wide window CGA takes the full height of 1080, so its width is 1080 * 4 / 3 = 1440
    // and each bar (1920 - 1440) / 2 = 240. Where no whole scale fits, as in 600x400, the plain
    // 4:3 fit is expected instead: 533 wide, 33 from the left.
    const FitCase cases[] = {
        {"VGA is square", 640, 480, 1280, 960, kAspect, {0, 0, 1280, 960}},
        {"EGA stretched to 4:3", 640, 350, 640, 480, kAspect, {0, 0, 640, 480}},
        {"CGA in a wide window: bars left and right",
         640,
         200,
         1920,
         1080,
         kAspect,
         {240, 0, 1440, 1080}},
        {"Hercules stretched to 4:3", 720, 348, 720, 540, kAspect, {0, 0, 720, 540}},
        {"text mode stretched to 4:3", 720, 400, 1440, 1080, kAspect, {0, 0, 1440, 1080}},
        {"no aspect: bars top and bottom", 640, 350, 1280, 960, kSquare, {0, 130, 1280, 700}},
        {"integer EGA: 2 across, 3 down", 640, 350, 1920, 1080, kIntAspect, {320, 15, 1280, 1050}},
        {"integer CGA: 2 across, 5 down", 640, 200, 1920, 1080, kIntAspect, {320, 40, 1280, 1000}},
        {"integer without aspect", 640, 480, 1920, 1080, kIntSquare, {320, 60, 1280, 960}},
        {"integer in a window smaller than the mode",
         640,
         480,
         600,
         400,
         kIntAspect,
         {33, 0, 533, 400}},
        {"empty window", 640, 480, 0, 0, kAspect, {}},
        {"no mode", 0, 0, 640, 480, kAspect, {}},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(fit_picture(c.win_w, c.win_h, c.mode_w, c.mode_h, c.opt), c.want) << c.what;
    }
}

TEST(Scaling, StartWindowSize) {
    EXPECT_EQ(window_size_for(640, 350, 2, kAspect), (Size{1280, 960}));
    EXPECT_EQ(window_size_for(720, 400, 1, kAspect), (Size{720, 540}));
    EXPECT_EQ(window_size_for(640, 350, 3, kSquare), (Size{1920, 1050}));
    // A width of 1280 asks for 960 rows at 4:3, which is 2.74 per mode row; the whole scale is 3,
    // so 1050.
    EXPECT_EQ(window_size_for(640, 350, 2, kIntAspect), (Size{1280, 1050}));
    EXPECT_EQ(window_size_for(640, 480, 0, kAspect), (Size{640, 480})) << "scale below 1";
}

TEST(Scaling, WindowEdgesClampToTheMode) {
    const Rect pic{240, 0, 1440, 1080};  // 640x200 with aspect in 1920x1080
    EXPECT_EQ(window_to_mode(240, 0, pic, 640, 200), (Point{0, 0}));
    EXPECT_EQ(window_to_mode(0, -5, pic, 640, 200), (Point{0, 0})) << "left bar";
    EXPECT_EQ(window_to_mode(1679, 1079, pic, 640, 200), (Point{639, 199}));
    EXPECT_EQ(window_to_mode(5000, 5000, pic, 640, 200), (Point{639, 199})) << "right bar";
    EXPECT_EQ(window_to_mode(960, 540, pic, 640, 200), (Point{320, 100}));
    EXPECT_EQ(window_to_mode(10, 10, Rect{}, 640, 200), (Point{0, 0})) << "no picture";
}

// The window pixel at the centre of each mode pixel's area leads back to that pixel,
// at every shape of scaling.
TEST(Scaling, EveryModePixelRoundTrips) {
    struct Shape {
        int mode_w, mode_h, win_w, win_h;
        ScaleOptions opt;
    };
    const Shape shapes[] = {
        {640, 350, 1024, 768, kAspect}, {640, 200, 1920, 1080, kAspect},
        {720, 348, 800, 600, kAspect},  {640, 480, 1920, 1080, kIntAspect},
        {720, 400, 1366, 768, kSquare},
    };
    for (const Shape& s : shapes) {
        Rect pic = fit_picture(s.win_w, s.win_h, s.mode_w, s.mode_h, s.opt);
        // A picture narrower than the mode would leave some columns without a window pixel of
        // their own, and no round trip could work.
        ASSERT_GE(pic.w, s.mode_w);
        for (int i = 0; i < s.mode_w; ++i) {
            // The centre (i + 1/2) * pic.w / mode_w in whole numbers. With 640 columns on 1024, i
            // = 1 gives 3072 / 1280 = 2, and 2 * 640 / 1024 leads back to 1.
            int wx = pic.x + (2 * i + 1) * pic.w / (2 * s.mode_w);
            ASSERT_EQ(window_to_mode(wx, pic.y, pic, s.mode_w, s.mode_h).x, i) << s.mode_w;
        }
        for (int j = 0; j < s.mode_h; ++j) {
            int wy = pic.y + (2 * j + 1) * pic.h / (2 * s.mode_h);
            ASSERT_EQ(window_to_mode(pic.x, wy, pic, s.mode_w, s.mode_h).y, j) << s.mode_h;
        }
    }
}

}  // namespace
}  // namespace vorlane
