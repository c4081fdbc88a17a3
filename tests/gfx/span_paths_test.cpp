// The graphics library's span paths against the pixel-by-pixel reference: random
// lines, ellipses, rounded boxes and XOR boxes, in every mode, write mode, line style
// and fill mask, drawn both ways on two machines whose video memory must stay equal.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "gfx/blit_bits.h"
#include "gfx/draw_fixture.h"
#include "gfx/primitives.h"
#include "player/draw_tables.h"

namespace vorlane {
namespace {

constexpr Display kDisplays[] = {Display::Vga, Display::Ega, Display::Cga, Display::Hercules};

// Two players on the same display: `reference` draws every line pixel by pixel.
struct TwoWays {
    // Both fixtures are built alike and differ only in this switch, so a difference in video
    // memory comes from the way lines are drawn.
    explicit TwoWays(Display d) : spans(d), reference(d) {
        reference.p.m.gfx.set_pixel_lines(true);
    }
    // Video memory differs: the first differing byte, or -1.
    long first_difference() {
        // The result packs the plane number above a 16-bit offset: byte 0x50 of plane 2 gives
        // 0x20050. Mono memory counts as plane 4. No real position is negative, so -1 is free to
        // mean equal.
        Video& a = spans.p.m.video;
        Video& b = reference.p.m.video;
        for (int p = 0; p < 4; ++p)
            if (std::memcmp(a.plane(p), b.plane(p), Video::kPlaneSize))
                for (uint32_t i = 0; i < Video::kPlaneSize; ++i)
                    if (a.plane(p)[i] != b.plane(p)[i]) return long(p) << 16 | long(i);
        for (uint32_t i = 0; i < 0x10000; ++i)
            if (a.mono_memory()[i] != b.mono_memory()[i]) return 4L << 16 | long(i);
        return -1;
    }
    // The callable runs twice, once for each player, so it must not draw random numbers itself.
    // The tests pick every value beforehand, or the two machines would get different shapes.
    template <class Draw>
    void both(Draw draw) {
        draw(spans.p);
        draw(reference.p);
    }
    DrawFixture spans, reference;
};

// Coordinates mostly on the screen, some across its edges, a few far outside.
int coordinate(std::mt19937& rng, int size) {
    // For a size of 640, case 0 gives -100 to 99, case 1 gives 590 to 689, and case 2 gives -35000
    // to 34999, which goes past the signed 16-bit range. The other five cases in eight stay on the
    // screen.
    switch (rng() % 8) {
        case 0:
            return int(rng() % 200) - 100;
        case 1:
            return size - 50 + int(rng() % 100);
        case 2:
            return int(rng() % 70000) - 35000;
        default:
            return int(rng() % unsigned(size));
    }
}

// Two times in three the style comes from the table, which includes the solid line and single-bit
// ends that random bits would seldom produce. The index bound 7 has to match the table's length.
uint16_t style(std::mt19937& rng) {
    static const uint16_t kStyles[] = {0xFFFF, 0xF0F0, 0xAAAA, 0x8001, 0x1234, 0xFFFE, 0x0001};
    return rng() % 3 ? kStyles[rng() % 7] : uint16_t(rng());
}

TEST(SpanPaths, LinesMatchThePixelByPixelReference) {
    for (Display d : kDisplays) {
        TwoWays t(d);
        // The seed is fixed for each display, so a failing shape comes up again at the same step
        // of every run.
        std::mt19937 rng(5 + int(d));
        const int w = t.spans.p.video.screen_max_x + 1, h = t.spans.p.video.screen_max_y + 1;
        for (int i = 0; i < 3000; ++i) {
            const int x0 = coordinate(rng, w), x1 = coordinate(rng, w);
            // Three lines in four are horizontal, since y1 is then just y0. The rest get an
            // independent end row.
            const int y0 = coordinate(rng, h), y1 = rng() % 4 ? y0 : coordinate(rng, h);
            const int colour = int(rng() % 16), mode = rng() % 3 ? Gfx::kReplace : Gfx::kXor;
            const uint16_t s = style(rng);
            t.both([&](Player& p) {
                p.m.gfx.set_colour(colour);
                p.m.gfx.set_write_mode(mode);
                p.m.gfx.set_line_style(s);
                p.m.gfx.move_to(x0, y0);
                p.m.gfx.line_to(x1, y1);
            });
            // The screens are not cleared between lines, so one mismatch would remain and be
            // reported for every later line. ASSERT stops at the line that caused it.
            ASSERT_EQ(t.first_difference(), -1)
                << "display " << int(d) << ": line " << x0 << "," << y0 << " to " << x1 << ","
                << y1 << " style " << s << " mode " << mode;
        }
    }
}

TEST(SpanPaths, EllipsesAndRoundedBoxesMatchThePixelByPixelReference) {
    const WriteMode modes[] = {WriteMode::Opaque, WriteMode::Transparent, WriteMode::Xor};
    for (Display d : kDisplays) {
        TwoWays t(d);
        std::mt19937 rng(17 + int(d));
        const int w = t.spans.p.video.screen_max_x + 1, h = t.spans.p.video.screen_max_y + 1;
        for (int i = 0; i < 400; ++i) {
            int x1 = coordinate(rng, w), y1 = coordinate(rng, h);
            if (rng() % 4 == 0) x1 = int(rng() % 600), y1 = int(rng() % 300);
            // The far corner is never left of or above the first one, so these shapes are never
            // reversed. They may still be a single pixel, or hang over an edge.
            const int x2 = x1 + int(rng() % 300), y2 = y1 + int(rng() % 200);
            const WriteMode mode = modes[rng() % 3];
            const int pattern = int(rng() % kFillMaskCount), thickness = int(rng() % 4);
            const int colour = int(rng() % 16);
            const uint16_t s = style(rng);
            const bool rounded = rng() % 2;
            t.both([&](Player& p) {
                // Every setting is made anew for each shape, on both players, so a failure does
                // not depend on what an earlier shape left behind.
                set_write_mode(p, mode);
                set_draw_colour(p, colour);
                set_fill_pattern(p, pattern);
                set_line_style(p, s);
                set_line_thickness(p, thickness);
                if (rounded)
                    rounded_box(p, x1, y1, x2, y2);
                else
                    ellipse_shape(p, x1, y1, x2, y2, 0, 3600);
            });
            ASSERT_EQ(t.first_difference(), -1)
                << "display " << int(d) << (rounded ? ": rounded box " : ": ellipse ") << x1
                << "," << y1 << " to " << x2 << "," << y2 << " pattern " << pattern
                << " thickness " << thickness << " mode " << int(mode);
        }
    }
}

// The XOR box as it was drawn before it had a span path of its own: rows of a one-bit
// image, through the graphics controller on 16 colours and put_image on two.
void reference_xor_box(Player& p, int x1, int y1, int x2, int y2) {
    // A box reversed in x draws nothing, and one reversed in y skips the loop below. fill_box has
    // to agree on both.
    if (x2 < x1) return;
    const int width = x2 - x1 + 1;
    // Four header bytes, width then height with the low byte first, followed by one bit per pixel
    // rounded up to whole bytes. A width of 10 gives the header 10, 0, 1, 0 and two bytes of 0xFF.
    std::vector<uint8_t> row(4 + size_t(width + 7) / 8, 0xFF);
    row[0] = uint8_t(width), row[1] = uint8_t(width >> 8), row[2] = 1, row[3] = 0;
    for (int y = y1; y <= y2; ++y) {
        if (two_colour_display(p))
            p.m.gfx.put_image(x1, y, row.data(), row.size(), PutAction::Xor);
        else
            blit_bits(p, x1, y, row.data(), row.size(), map_colour(p.draw, p.draw.draw_colour), 3);
    }
}

TEST(SpanPaths, XorBoxesMatchTheOneBitImageRows) {
    for (Display d : kDisplays) {
        // Plain fixtures suffice here, because the reference is a different drawing routine and
        // not the pixel-by-pixel switch of TwoWays.
        DrawFixture spans(d), reference(d);
        std::mt19937 rng(29 + int(d));
        const int w = spans.p.video.screen_max_x + 1, h = spans.p.video.screen_max_y + 1;
        for (int i = 0; i < 600; ++i) {
            int x1 = coordinate(rng, w), y1 = coordinate(rng, h);
            // The corners are independent, so many boxes are reversed and should leave both
            // screens unchanged.
            int x2 = coordinate(rng, w), y2 = coordinate(rng, h);
            // These boxes are at least 32767 + 32768 + 1 = 65536 pixels wide, more than the row
            // header's 16 bits can hold: 65536 is stored as 0 and 65540 as 4.
            if (i % 50 == 0) x1 = -32768 - int(rng() % 3), x2 = 32767 + int(rng() % 3);
            const int pattern = int(rng() % kFillMaskCount), colour = int(rng() % 16);
            for (Player* p : {&spans.p, &reference.p}) {
                set_write_mode(*p, WriteMode::Xor);
                set_draw_colour(*p, colour);
                set_fill_pattern(*p, pattern);  // XOR boxes are solid whatever the mask
            }
            fill_box(spans.p, x1, y1, x2, y2);
            reference_xor_box(reference.p, x1, y1, x2, y2);
            Video& a = spans.p.m.video;
            Video& b = reference.p.m.video;
            // Mono memory and all four planes are compared on every display, so a write to memory
            // the display does not show is caught as well.
            bool same = std::memcmp(a.mono_memory(), b.mono_memory(), 0x10000) == 0;
            for (int p = 0; p < 4; ++p)
                same = same && std::memcmp(a.plane(p), b.plane(p), Video::kPlaneSize) == 0;
            ASSERT_TRUE(same) << "display " << int(d) << ": box " << x1 << "," << y1 << " to "
                              << x2 << "," << y2 << " colour " << colour;
        }
    }
}

}  // namespace
}  // namespace vorlane
