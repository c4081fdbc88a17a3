#include "gfx/put_image_by_mode.h"

#include <gtest/gtest.h>

#include "gfx/draw_fixture.h"
#include "player/draw_state.h"

namespace vorlane {
namespace {

TEST(PutImageByMode, TheWriteModeChoosesReplaceOrXor) {
    // A 2 x 1 four-plane image: pixel values 5 and 0.
    const uint8_t image[] = {2, 0, 1, 0, 0x80, 0x00, 0x80, 0x00};
    struct Case {
        int write_mode;
        int library_mode;  // what an earlier command left in the library
        int left, right;   // over pixel values 3 and 3
    };
    const Case cases[] = {
        {1, Gfx::kXor, 5, 0},     {2, Gfx::kXor, 5, 0}, {3, Gfx::kReplace, 6, 3},
        {0, Gfx::kReplace, 5, 0}, {0, Gfx::kXor, 6, 3},
    };
    for (const Case& c : cases) {
        DrawFixture d(Display::Vga);
        d.p.m.gfx.set_colour(3);
        d.p.m.gfx.rectangle(Gfx::kFilled, 0, 0, 10, 10);
        d.p.m.gfx.set_write_mode(c.library_mode);
        d.p.draw.write_mode = WriteMode(c.write_mode);
        put_image_by_mode(d.p, 4, 4, image, sizeof image);
        EXPECT_EQ(d.pixel(4, 4), c.left) << c.write_mode;
        EXPECT_EQ(d.pixel(5, 4), c.right) << c.write_mode;
        EXPECT_EQ(d.p.m.gfx.write_mode(), c.library_mode);
    }
}

}  // namespace
}  // namespace vorlane
