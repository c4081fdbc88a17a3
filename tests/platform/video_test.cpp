// The EGA/VGA register model as the player's direct register code uses it, and the
// memory layouts of the other adapters.
#include "platform/video.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/machine.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// Linear address of the EGA/VGA graphics window, through which the tests make their CPU accesses.
constexpr uint32_t kA000 = 0xA0000;
using Planes = std::array<uint8_t, 4>;

// One rendered picture of the screen: RGB bytes row by row.
struct Frame {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    // Three bytes per pixel. The coordinates are not checked, and the pointer is good only as long
    // as rgb isn't changed.
    const uint8_t* px(int x, int y) const { return &rgb[(size_t(y) * w + x) * 3]; }
};

Frame render(Machine& m) {
    Frame f;
    m.video.render_rgb(f.rgb, f.w, f.h);
    return f;
}

// Fixture for the register tests: a VGA machine in its 640 x 480 mode, with short helpers for the
// registers. The helpers for plane contents go straight to plane memory, so they neither load the
// latches nor depend on the read mode.
struct Vga : ::testing::Test {
    std::unique_ptr<TestMachine> t = make_test_machine(with_adapter(AdapterKind::Vga));
    Machine& m = t->machine;
    void SetUp() override { ASSERT_TRUE(m.video.set_mode(ScreenMode::Vga)); }
    // A 16-bit output sets index and value at once, the index in the low byte: gc(8, 0x3C) sends
    // 0x3C08. The map mask in the next helper is index 2 of the sequencer and works the same way.
    void gc(uint8_t index, uint8_t value) { m.out16(0x3CE, uint16_t(index | value << 8)); }
    void map_mask(uint8_t value) { m.out16(0x3C4, uint16_t(2 | value << 8)); }
    uint8_t plane(int p, uint32_t offset) { return m.video.plane(p)[offset]; }
    // The byte at `offset` of each of the four planes.
    Planes planes(uint32_t offset) {
        return {plane(0, offset), plane(1, offset), plane(2, offset), plane(3, offset)};
    }
    // The latches keep their old contents here. A test whose result depends on them must read the
    // address through m.memory before it writes.
    void fill_planes(uint32_t offset, uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3) {
        uint8_t v[4] = {p0, p1, p2, p3};
        for (int p = 0; p < 4; ++p) m.video.plane(p)[offset] = v[p];
    }
};

TEST_F(Vga, PowerOnRegistersAreTheNeutralState) {
    EXPECT_EQ(m.video.seq(2), 0x0F);
    EXPECT_EQ(m.video.gc(Video::kColourDontCare), 0x0F);
    EXPECT_EQ(m.video.gc(Video::kBitMask), 0xFF);
    // Zero in these registers means no set/reset, no rotation, plain replacement, and read and
    // write mode 0.
    for (int i : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(m.video.gc(i), 0) << i;
    // Write mode 0 without set/reset stores the CPU byte in all four planes.
    m.memory.write8(kA000 + 7, 0x5A);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(plane(p, 7), 0x5A);
}

TEST_F(Vga, SetResetGoesThroughTheBitMask) {
    fill_planes(100, 0xF0, 0xF0, 0x0F, 0x0F);
    gc(Video::kSetReset, 0x05);  // planes 0 and 2 set, 1 and 3 clear
    gc(Video::kEnableSetReset, 0x0F);
    gc(Video::kBitMask, 0x3C);
    // Bits outside the bit mask come from the latches and not from memory, so without this read
    // the write would store old latch contents there.
    m.memory.read8(kA000 + 100);  // load the latches
    m.memory.write8(kA000 + 100, 0x00);
    // 0xF0 outside the mask 0x3C leaves 0xC0, and the set plane adds 0x3C. The CPU byte 0 has no
    // influence, because set/reset is enabled for all four planes.
    EXPECT_EQ(plane(0, 100), 0xFC);  // 0xF0 kept outside 0x3C, 1s inside
    EXPECT_EQ(plane(1, 100), 0xC0);
    EXPECT_EQ(plane(2, 100), 0x3F);
    EXPECT_EQ(plane(3, 100), 0x03);
}

// Planes 0 and 1 are enabled and take their set/reset bit as a whole byte, 0xFF; planes 2 and 3
// take 0x81. The bit mask is still 0xFF, so no latches are needed and no read comes first.
TEST_F(Vga, EnableSetResetPicksPlanesAndTheRestTakeTheCpuByte) {
    gc(Video::kSetReset, 0x0F);
    gc(Video::kEnableSetReset, 0x03);
    m.memory.write8(kA000, 0x81);
    EXPECT_EQ(planes(0), (Planes{0xFF, 0xFF, 0x81, 0x81}));
}

// The low three bits of the register rotate the CPU byte to the right; bits 3 and 4 choose how it
// is combined with the latch, so 0x18 is function 3, XOR: 0xF0 ^ 0xFF = 0x0F. All planes hold the
// same byte, and plane 2 is checked for them all.
TEST_F(Vga, FunctionSelectAndRotate) {
    struct Case {
        uint8_t rotate_reg, latch, cpu, expect;
    } cases[] = {
        {0x18, 0xF0, 0xFF, 0x0F},  // XOR
        {0x08, 0xF0, 0x3C, 0x30},  // AND
        {0x10, 0xF0, 0x0F, 0xFF},  // OR
        {0x00, 0xF0, 0x0F, 0x0F},  // replace
        {0x01, 0x00, 0x03, 0x81},  // rotate right by one
    };
    for (const Case& c : cases) {
        fill_planes(5, c.latch, c.latch, c.latch, c.latch);
        gc(Video::kDataRotate, c.rotate_reg);
        m.memory.read8(kA000 + 5);
        m.memory.write8(kA000 + 5, c.cpu);
        EXPECT_EQ(plane(2, 5), c.expect) << int(c.rotate_reg);
    }
}

// Bit n of the map mask enables plane n, so 0x02 lets the byte into plane 1 alone.
TEST_F(Vga, MapMaskLimitsThePlanesWritten) {
    map_mask(0x02);
    m.memory.write8(kA000 + 9, 0xAA);
    EXPECT_EQ(planes(9), (Planes{0, 0xAA, 0, 0}));
}

// Each plane holds its own multiple of 0x11, so a read from the wrong plane shows at once.
TEST_F(Vga, ReadMapSelectsThePlaneOfReadMode0) {
    fill_planes(3, 0x11, 0x22, 0x33, 0x44);
    for (int p = 0; p < 4; ++p) {
        gc(Video::kReadMap, uint8_t(p));
        EXPECT_EQ(m.memory.read8(kA000 + 3), 0x11 * (p + 1));
    }
}

TEST_F(Vga, ColourCompareOfReadMode1) {
    // Pixels, left to right: 0, 15, 5, 5, 10, 0, 1, 4.
    fill_planes(0, 0x72, 0x48, 0x71, 0x48);
    // Bit 3 of the mode register turns on read mode 1, where a result bit is 1 if the pixel equals
    // the compare colour. Pixels 2 and 3 are 5, which gives 0x30.
    gc(Video::kMode, 0x08);
    gc(Video::kColourCompare, 5);
    EXPECT_EQ(m.memory.read8(kA000), 0x30);
    // A 1 in this register makes a plane count, despite its name. Only plane 0 is compared now, so
    // the result is the byte of plane 0.
    gc(Video::kColourDontCare, 0x01);  // only plane 0 counts: odd pixel values
    EXPECT_EQ(m.memory.read8(kA000), 0x72);
    gc(Video::kColourDontCare, 0x00);  // nothing counts: every pixel matches
    EXPECT_EQ(m.memory.read8(kA000), 0xFF);
}

// The screen store's set-up: read mode 1 and write mode 1 copy all four planes
// through the latches; single-plane access reads one plane through colour compare.
TEST_F(Vga, LatchCopyAndSinglePlaneAccess) {
    fill_planes(10, 0x12, 0x34, 0x56, 0x78);
    map_mask(0x0F);
    gc(Video::kColourCompare, 0x0F);
    gc(Video::kColourDontCare, 0x0F);
    // 0x09 is read mode 1 together with write mode 1. The read fills all four latches whatever it
    // returns, and the write stores the latches and ignores v.
    gc(Video::kMode, 0x09);
    uint8_t v = m.memory.read8(kA000 + 10);
    m.memory.write8(kA000 + 0x8000 + 10, v);
    EXPECT_EQ(planes(0x800A), (Planes{0x12, 0x34, 0x56, 0x78}));

    // With one plane both compared and expected to be 1, the result has a 1 exactly where that
    // plane has one, so it equals the plane's byte. Mode 0x08 is back to write mode 0, and the map
    // mask keeps the write to the same plane.
    for (int p = 0; p < 4; ++p) {
        const uint8_t bit = uint8_t(1 << p);
        map_mask(bit);
        gc(Video::kColourCompare, bit);
        gc(Video::kColourDontCare, bit);
        gc(Video::kMode, 0x08);
        EXPECT_EQ(m.memory.read8(kA000 + 10), plane(p, 10)) << p;
        m.memory.write8(kA000 + 20, uint8_t(0xA0 + p));
        // After pass p the planes up to p hold their own values and the later ones are still 0, so
        // no write has spilled over.
        for (int q = 0; q < 4; ++q) EXPECT_EQ(plane(q, 20), q <= p ? 0xA0 + q : 0) << p << q;
    }
}

// The low four bits of the CPU byte are a colour here, one bit per plane. 9 is 1001b, so planes 0
// and 3 get ones, but only at the two bits of the mask; the others come from the latches, which
// the read filled with 0.
TEST_F(Vga, WriteMode2TakesTheColourFromTheCpuByte) {
    gc(Video::kMode, 0x02);
    gc(Video::kBitMask, 0x81);
    m.memory.read8(kA000 + 1);
    m.memory.write8(kA000 + 1, 0x09);
    EXPECT_EQ(planes(1), (Planes{0x81, 0x00, 0x00, 0x81}));
}

TEST_F(Vga, RegistersReadBackAndRenderShowsThePalette) {
    // Index and data go out separately here, so the index must be kept between the accesses for
    // both the write and the read back. Index 8 is the bit mask.
    m.out8(0x3CE, 8);
    m.out8(0x3CF, 0x42);
    EXPECT_EQ(m.in8(0x3CF), 0x42);
    m.video.plane(0)[0] = 0x80;  // pixel (0, 0) = 1
    m.video.set_palette(1, 0x3F0015);
    const Frame f = render(m);
    ASSERT_EQ(f.w, 640);
    ASSERT_EQ(f.h, 480);
    // Red is the low byte of the palette value, 0x15 = 21 of 63. Adding 31 before the division
    // rounds to the nearest value, 85.
    EXPECT_EQ(f.rgb[0], (21 * 255 + 31) / 63);
    EXPECT_EQ(f.rgb[1], 0);
    EXPECT_EQ(f.rgb[2], 255);
    EXPECT_EQ(f.rgb[3], 0);  // pixel 1: colour 0 is black
}

// VGA also accepts the EGA and CGA modes and EGA the CGA mode, but the Hercules mode belongs to
// that adapter alone. Text mode counts as supported even without an adapter.
TEST(VideoModes, AdaptersShowTheirModesOnly) {
    struct Case {
        AdapterKind adapter;
        bool vga, ega, cga, hercules;
    } cases[] = {
        {AdapterKind::Vga, true, true, true, false},
        {AdapterKind::Ega, false, true, true, false},
        {AdapterKind::Cga, false, false, true, false},
        {AdapterKind::Hercules, false, false, false, true},
        {AdapterKind::None, false, false, false, false},
    };
    for (const Case& c : cases) {
        auto t = make_test_machine(with_adapter(c.adapter));
        Video& v = t->machine.video;
        EXPECT_EQ(v.supports(ScreenMode::Vga), c.vga);
        EXPECT_EQ(v.supports(ScreenMode::Ega), c.ega);
        EXPECT_EQ(v.supports(ScreenMode::Cga), c.cga);
        EXPECT_EQ(v.supports(ScreenMode::Hercules), c.hercules);
        EXPECT_TRUE(v.supports(ScreenMode::Text));
    }
}

TEST(VideoMemory, CgaBanksAndMirror) {
    auto t = make_test_machine(with_adapter(AdapterKind::Cga));
    Machine& m = t->machine;
    ASSERT_TRUE(m.video.set_mode(ScreenMode::Cga));
    m.memory.write8(0xB8000 + 0x2000 + 80 * 2 + 1, 0x40);  // scan line 5, pixel 9
    EXPECT_EQ(m.video.scan_line(0, 5)[1], 0x40);
    // 0xBC000 is 0x4000 above the start, so it shows the same bytes again.
    EXPECT_EQ(m.memory.read8(0xBC000 + 0x2000 + 80 * 2 + 1), 0x40);  // 16 KB mirrored
    const Frame f = render(m);
    EXPECT_EQ(f.w, 640);
    EXPECT_EQ(f.h, 200);
    EXPECT_EQ(f.px(9, 5)[0], 255);
    EXPECT_EQ(f.px(8, 5)[0], 0);
}

TEST(VideoMemory, HerculesFourBanksTwoPages) {
    auto t = make_test_machine(with_adapter(AdapterKind::Hercules));
    Machine& m = t->machine;
    ASSERT_TRUE(m.video.set_mode(ScreenMode::Hercules));
    // Lines are spread over four banks by y % 4, with 90 bytes each: 43 = 4 * 10 + 3 is row 10 of
    // bank 3. Bit 0 of byte 89 is pixel 89 * 8 + 7 = 719.
    m.memory.write8(0xB0000 + 3 * 0x2000 + 90 * 10 + 89, 0x01);  // y = 43, x = 719
    m.memory.write8(0xB8000 + 3 * 0x2000 + 90 * 10 + 89, 0xFF);  // page 1 is not shown
    const Frame f = render(m);
    EXPECT_EQ(f.w, 720);
    EXPECT_EQ(f.h, 348);
    EXPECT_EQ(f.px(719, 43)[0], 255);
    // This pixel would be lit if the picture came from page 1, where the same byte is 0xFF.
    EXPECT_EQ(f.px(718, 43)[0], 0);
    EXPECT_EQ(m.video.scan_line(0, 43), m.video.mono_memory() + 3 * 0x2000 + 900);
}

TEST(VideoMemory, TextModeRendersNinePixelCells) {
    auto t = make_test_machine(with_adapter(AdapterKind::Vga));
    Machine& m = t->machine;
    // 256 characters of 16 rows, one byte a row with the leftmost pixel in bit 7.
    std::vector<uint8_t> font(4096, 0);
    font['A' * 16 + 3] = 0x81;   // row 3: leftmost and rightmost column
    font[0xC4 * 16 + 8] = 0xFF;  // box drawing: the line runs into column 9
    m.video.set_text_font(font.data());
    m.memory.write8(0xB8000 + (2 * 80 + 1) * 2, 'A');
    // The low half of the attribute is the text colour, 14, and the high half the background, 1.
    m.memory.write8(0xB8000 + (2 * 80 + 1) * 2 + 1, 0x1E);  // yellow on blue
    m.memory.write8(0xB8000 + (2 * 80 + 2) * 2, 0xC4);
    const Frame f = render(m);
    ASSERT_EQ(f.w, 720);
    ASSERT_EQ(f.h, 400);
    const int cx = 9, cy = 2 * 16 + 3;
    EXPECT_EQ(f.px(cx, cy)[0], 255);  // yellow (63, 63, 21)
    EXPECT_EQ(f.px(cx, cy)[2], 85);
    EXPECT_EQ(f.px(cx + 7, cy)[0], 255);
    // The eighth column of this character is lit, yet it isn't repeated in the ninth: that is done
    // for the line drawing characters only, such as 0xC4 below.
    EXPECT_EQ(f.px(cx + 8, cy)[2], 170);  // ninth column: background (0, 0, 42)
    EXPECT_EQ(f.px(cx + 1, cy)[0], 0);
    const int bx = 18, by = 2 * 16 + 8;
    // No attribute was written for this cell, so the colour comes from the one the machine starts
    // with.
    EXPECT_EQ(f.px(bx + 8, by)[0], 170);  // light grey line continues
}

}  // namespace
}  // namespace vorlane
