/*
 * Checks the block and fill operations, first on plain byte arrays and then through a test
 * machine's memory, along with image rotation, solid images and the search for a margin of one
 * colour. The image tests share three helpers: one builds a zeroed image behind a four-byte
 * header, and the other two set and read single pixels with the same offset formula. The margin
 * test runs on a drawn VGA page instead, where a painted box breaks up the background.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/area_images.h"
#include "gfx/area_ops.h"
#include "gfx/draw_fixture.h"
#include "platform/memory.h"

namespace vorlane {
namespace {

TEST(AreaOps, EachOperationOnBytesAndAFixedByte) {
    struct Case {
        int op;
        uint8_t fixed, with_block;  // 0x5C combined with 0x3A
    };
    const Case cases[] = {
        {kBlockCopy, 0x3A, 0x3A}, {kBlockAnd, 0x18, 0x18}, {kBlockOr, 0x7E, 0x7E},
        {kBlockXor, 0x66, 0x66},  {4, 0x5C, 0x5C},  // unknown operations change nothing
        {-1, 0x5C, 0x5C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // The third byte is a guard: with a count of 2 it must keep 0x99, whichever operation
        // runs.
        uint8_t a[3] = {0x5C, 0x5C, 0x99};
        fill_op_bytes(a, 0x3A, c.op, 2);
        EXPECT_EQ(a[0], c.fixed);
        EXPECT_EQ(a[1], c.fixed);
        EXPECT_EQ(a[2], 0x99);  // the count ends it
        uint8_t b[3] = {0x5C, 0x5C, 0x99};
        const uint8_t src[3] = {0x3A, 0x3A, 0x3A};
        block_op_bytes(b, src, c.op, 2);
        EXPECT_EQ(b[1], c.with_block);
        EXPECT_EQ(b[2], 0x99);
    }
}

TEST(AreaOps, CopyRunsUpwardsSoAnOverlapRepeats) {
    uint8_t a[6] = {7, 1, 2, 3, 4, 5};
    // Source and destination overlap by four bytes, and each step reads the byte the step before
    // it wrote. The leading 7 therefore spreads through the whole array, where a copy like memmove
    // would give 7, 7, 1, 2, 3, 4.
    block_op_bytes(a + 1, a, kBlockCopy, 5);
    EXPECT_EQ(std::vector<uint8_t>(a, a + 6), std::vector<uint8_t>(6, 7));
    block_op_bytes(a, a + 1, kBlockCopy, 0);  // nothing
    EXPECT_EQ(a[0], 7);
}

TEST(AreaOps, BytesAndWordsThroughTheMemoryBus) {
    auto t = make_test_machine();
    Memory& mem = t->machine.memory;
    const uint32_t src = 0x20000, dst = 0x20100;
    for (uint32_t k = 0; k < 8; ++k) {
        mem.write8(src + k, uint8_t(0x11 * (k + 1)));
        mem.write8(dst + k, 0xF0);
    }
    block_op_words(mem, dst, src, kBlockXor, 2);  // 4 bytes
    // Words are little-endian, so the source bytes 0x11 and 0x22 read back as 0x2211.
    EXPECT_EQ(mem.read16(dst), uint16_t(0xF0F0 ^ 0x2211));
    EXPECT_EQ(mem.read16(dst + 2), uint16_t(0xF0F0 ^ 0x4433));
    EXPECT_EQ(mem.read8(dst + 4), 0xF0);
    block_op_bytes(mem, dst + 4, src + 4, kBlockCopy, 3);
    EXPECT_EQ(mem.read8(dst + 6), 0x77);
    EXPECT_EQ(mem.read8(dst + 7), 0xF0);
    // The XOR above left 0xF0 ^ 0x11 = 0xE1 here, so the AND with 0x11 gives 0x01.
    block_op_bytes(mem, dst, src, kBlockAnd, 1);
    EXPECT_EQ(mem.read8(dst), uint8_t((0xF0 ^ 0x11) & 0x11));
}

// One-plane images of w x h with given pixels set.
std::vector<uint8_t> image(int planes, int w, int h) {
    std::vector<uint8_t> v(image_bytes(planes, uint32_t(w), uint32_t(h)), 0);
    // Width and height are stored low byte first in the four header bytes that bit() and set()
    // skip.
    v[0] = uint8_t(w), v[1] = uint8_t(w >> 8), v[2] = uint8_t(h), v[3] = uint8_t(h >> 8);
    return v;
}
bool bit(const std::vector<uint8_t>& img, int planes, int plane, int x, int y) {
    const int w = img[0] | img[1] << 8, bpr = (w + 7) / 8;
    // The planes of one pixel row follow each other before the next row starts. In the 10 x 3
    // image with 4 planes a plane row takes 2 bytes, so pixel (8, 1) of plane 2 is the top bit of
    // byte 4 + (1 * 4 + 2) * 2 + 1 = 17.
    return img[size_t(4 + (y * planes + plane) * bpr + x / 8)] & (0x80 >> (x % 8));
}
void set(std::vector<uint8_t>& img, int planes, int plane, int x, int y) {
    const int w = img[0] | img[1] << 8, bpr = (w + 7) / 8;
    img[size_t(4 + (y * planes + plane) * bpr + x / 8)] |= uint8_t(0x80 >> (x % 8));
}

TEST(RotateImage, PixelsWrapAroundTheEdges) {
    struct Case {
        int dx, dy;
        int x, y;  // where the pixel from (8, 1) of a 10 x 3 image ends up
    };
    // Shifts wrap modulo the size in both directions: 25, 4 takes (8, 1) to 33 mod 10 = 3 and 5
    // mod 3 = 2, and -9 takes column 8 to -1, which is column 9.
    const Case cases[] = {
        {1, 0, 9, 1}, {2, 0, 0, 1}, {3, 0, 1, 1},  {-9, 0, 9, 1}, {-10, 0, 8, 1},
        {0, 1, 8, 2}, {0, 2, 8, 0}, {0, -2, 8, 2}, {25, 4, 3, 2}, {0, 0, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        std::vector<uint8_t> img = image(4, 10, 3);
        set(img, 4, 2, 8, 1);
        rotate_image(4, c.dx, c.dy, img.data(), img.size());
        // Counting over all planes catches a pixel that was copied instead of moved, spilled into
        // another plane or lost in the six padding bits of a row.
        int lit = 0;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 10; ++x) {
                for (int plane = 0; plane < 4; ++plane) lit += bit(img, 4, plane, x, y);
            }
        }
        EXPECT_EQ(lit, 1);
        EXPECT_TRUE(bit(img, 4, 2, c.x, c.y));
    }
}

TEST(RotateImage, ManyStepsEqualOneStepRepeated) {
    std::vector<uint8_t> a = image(1, 13, 5);
    for (int k = 0; k < 13; k += 3) set(a, 1, 0, k, k % 5);
    std::vector<uint8_t> b = a;
    // A width of 13 leaves three unused bits in each row's second byte. The final comparison
    // covers whole buffers, so those bits must come out the same on both routes too.
    rotate_image(1, -7, 3, a.data(), a.size());
    for (int k = 0; k < 7; ++k) rotate_image(1, -1, 0, b.data(), b.size());
    for (int k = 0; k < 3; ++k) rotate_image(1, 0, 1, b.data(), b.size());
    EXPECT_EQ(a, b);
}

TEST(RotateImage, AnImageLongerThanItsBufferIsLeftAlone) {
    std::vector<uint8_t> img = image(4, 16, 4);
    set(img, 4, 0, 0, 0);
    const std::vector<uint8_t> before = img;
    // The length passed is one byte less than the header's dimensions need, and both functions
    // must then leave every byte as it was.
    rotate_image(4, 1, 1, img.data(), img.size() - 1);
    solid_image(4, 15, img.data(), img.size() - 1);
    EXPECT_EQ(img, before);
}

TEST(SolidImage, PlaneRowsFollowTheBitsOfTheValue) {
    std::vector<uint8_t> img = image(4, 12, 2);
    solid_image(4, 5, img.data(), img.size());
    for (int y = 0; y < 2; ++y) {
        for (int plane = 0; plane < 4; ++plane) {
            // The value 5 is binary 0101, so planes 0 and 2 are filled and planes 1 and 3 cleared.
            // Whole bytes are written, including the four padding bits beyond column 11.
            const uint8_t want = (5 >> plane) & 1 ? 0xFF : 0x00;
            EXPECT_EQ(img[size_t(4 + (y * 4 + plane) * 2)], want);
            EXPECT_EQ(img[size_t(4 + (y * 4 + plane) * 2 + 1)], want);
        }
    }
}

TEST(UniformMargin, RingsOfOneColourFromTheOutside) {
    DrawFixture d(Display::Vga);  // white page: logical colour 0
    d.paint(103, 104, 110, 110, 1);
    struct Case {
        int x1, y1, x2, y2, c, rings;
    };
    // The narrowest side decides. In the first case the box leaves 3 columns on the left, 4 rows
    // above and 10 on the right and below, so 3 rings are uniform.
    const Case cases[] = {
        {100, 100, 120, 120, 0, 3},  // the box is 3 in from the left
        {100, 101, 113, 120, 0, 3},  // and from the right
        {103, 104, 110, 110, 1, 0},  // all black: no rings count
        {100, 100, 103, 104, 0, 0},  // the box's corner lies on the outer ring
        {300, 300, 310, 305, 0, 0},  // all white
        {103, 104, 111, 111, 1, 0},  // the outer ring is not all black
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        EXPECT_EQ(uniform_margin(d.p, c.x1, c.y1, c.x2, c.y2, c.c), c.rings);
    }
}

}  // namespace
}  // namespace vorlane
