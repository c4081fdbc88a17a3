// Clock, memory, DOS heap, keyboard and vectors of the emulated PC.
#include <gtest/gtest.h>

#include "support/test_machine.h"

namespace vorlane {
namespace {

// The time is cut down to whole ticks and then to whole milliseconds. 1000000 us are 18.2 ticks;
// 18 ticks last 988.66 ms, so the clock shows 988. The cases at 54924 and 54926 lie on either side
// of the first tick.
TEST(Clock, TickClockReportsTheStartOfTheCurrentDosTick) {
    auto t = make_test_machine();
    Clock& c = t->machine.clock;
    // One tick is 65536 / 1193182 s = 54.925 ms.
    const struct {
        uint64_t us;
        int32_t ms;
    } cases[] = {{0, 0}, {54924, 0}, {54926, 54}, {109852, 109}, {1000000, 988}};
    for (const auto& k : cases) {
        c.set_us(k.us);
        EXPECT_EQ(c.ms(), k.ms) << k.us;
    }
}

// Polling the keyboard costs time as well, 50 us a call. The 20 polls bring the clock from 2 to 3
// ms, and the read that follows adds its own millisecond before it reports 4.
TEST(Clock, MillisecondClockAndTheHostStepPerRead) {
    MachineConfig config = test_config();
    config.clock = ClockKind::Millisecond;
    auto t = make_test_machine(config);
    EXPECT_EQ(t->machine.bios.clock_ms(), 1);  // every read lets 1 ms pass
    EXPECT_EQ(t->machine.bios.clock_ms(), 2);
    uint16_t word;
    for (int i = 0; i < 20; ++i) t->machine.bios.key_waiting(word);  // 20 x 50 us
    EXPECT_EQ(t->machine.bios.clock_ms(), 4);
}

// ram() gives a direct pointer only if the whole range is plain memory. The first range ends
// exactly at 0xA0000, and one byte more would enter video memory.
TEST(Memory, VideoRangeIsNotPlainRam) {
    auto t = make_test_machine();
    Memory& mem = t->machine.memory;
    EXPECT_NE(mem.ram(0x9FFF0, 0x10), nullptr);
    EXPECT_EQ(mem.ram(0x9FFF0, 0x11), nullptr);
    EXPECT_EQ(mem.ram(0xB8000, 1), nullptr);
    // This range ends exactly at 1 MB and is still valid.
    EXPECT_NE(mem.ram(0xC0000, 0x40000), nullptr);
    EXPECT_EQ(mem.ram(0xFFFFF, 2), nullptr);
    // Address plus length wraps to 1 in 32 bits, so a check on the plain sum would accept it.
    EXPECT_EQ(mem.ram(0xFFFFFFFF, 2), nullptr);
    mem.write16(0xFFFFF, 0x1234);  // wraps to 0 as on an 8086
    EXPECT_EQ(mem.read8(0xFFFFF), 0x34);
    EXPECT_EQ(mem.read8(0), 0x12);
}

// Sizes count in paragraphs of 16 bytes, and each block has a header of one paragraph in front of
// the segment that allocate returns. So b follows a after its 4080 paragraphs and one header.
TEST(DosHeap, FirstFitWithArenaHeadersAndMerging) {
    MachineConfig config = test_config();
    config.free_kb = 100;  // 6400 paragraphs, one of them the first arena header
    auto t = make_test_machine(config);
    DosHeap& heap = t->machine.heap;
    EXPECT_EQ(heap.largest_free_bytes(), 6399u * 16);
    uint16_t a = heap.allocate(65280);
    ASSERT_NE(a, 0);
    EXPECT_EQ(a, heap.first_segment() + 1);
    uint16_t b = heap.allocate(32768);
    EXPECT_EQ(heap.allocate(16384), 0);  // 4080 + 1 + 2048 + 1 + 1024 > 6399
    EXPECT_EQ(b, a + 4080 + 1);
    // Only the exact start of an allocated block can be released, and only once.
    EXPECT_FALSE(heap.release(b + 1));
    EXPECT_TRUE(heap.release(a));
    EXPECT_FALSE(heap.release(a));
    EXPECT_EQ(heap.allocate(16384), a);  // first fit: the freed block's start
    EXPECT_TRUE(heap.release(a));
    EXPECT_TRUE(heap.release(b));
    // Releasing b has to join it with the free space on both sides, otherwise the largest block
    // would be smaller than at the start.
    EXPECT_EQ(heap.largest_free_bytes(), 6399u * 16);  // everything merged again
}

// A block grows only into free space directly behind it, and its segment stays the same. Both
// sizes checked are multiples of 16, so rounding up to paragraphs doesn't show: 50000 is 3125 *
// 16.
TEST(DosHeap, ResizeInPlace) {
    auto t = make_test_machine();
    DosHeap& heap = t->machine.heap;
    uint16_t a = heap.allocate(1000);
    uint16_t b = heap.allocate(1000);
    EXPECT_FALSE(heap.resize(a, 2000));  // b is in the way
    EXPECT_TRUE(heap.resize(b, 50000));
    EXPECT_EQ(heap.block_bytes(b), 50000u);
    EXPECT_TRUE(heap.resize(a, 16));
    EXPECT_EQ(heap.block_bytes(a), 16u);
}

// A waiting key may itself be 0, so callers must go by the return value of key_waiting and not by
// the word. The call only looks: the same zero is still there for read_key.
TEST(Bios, KeyBufferHoldsSixteenWordsAndReportsAWaitingZero) {
    auto t = make_test_machine();
    Bios& bios = t->machine.bios;
    uint16_t word = 1;
    EXPECT_FALSE(bios.key_waiting(word));
    EXPECT_EQ(word, 0);
    EXPECT_TRUE(bios.push_key(0x0000));  // Ctrl+Break leaves a zero word
    for (int i = 1; i < 16; ++i) EXPECT_TRUE(bios.push_key(uint16_t(0x1E61 + i)));
    // The zero and the 15 words of the loop fill the buffer, and the next key is refused without
    // displacing an older one.
    EXPECT_FALSE(bios.push_key(0x2064));
    EXPECT_TRUE(bios.key_waiting(word));
    EXPECT_EQ(word, 0);
    EXPECT_EQ(bios.read_key(), 0);
    EXPECT_EQ(bios.read_key(), 0x1E62);
    EXPECT_EQ(bios.keys_waiting(), 14);
}

// read_key lets emulated time pass until a key arrives, here after 30 ms. The upper limit shows
// that it notices the key within 100 us.
TEST(Bios, ReadKeyWaitsForTheHostToDeliver) {
    auto t = make_test_machine();
    t->host.key_at(30, 0x1C0D);
    EXPECT_EQ(t->machine.bios.read_key(), 0x1C0D);
    EXPECT_GE(t->machine.clock.now_us(), 30000u);
    EXPECT_LT(t->machine.clock.now_us(), 30100u);
}

TEST(Bios, VideoModeByteLivesInTheBiosDataArea) {
    auto t = make_test_machine();
    EXPECT_EQ(t->machine.bios.video_mode_byte(), 3);
    t->machine.bios.set_video_mode_byte(0x12);
    EXPECT_EQ(t->machine.memory.read8(0x449), 0x12);
}

// A driver can be absent in two ways, with a zero vector or with one that points at a bare IRET,
// and installed() must say no to both. Interrupt 0x33 is the mouse and 0x67 expanded memory.
TEST(Vectors, DriverPresenceAsConfigured) {
    const struct {
        DriverPresence presence;
        bool installed;
        uint32_t vector;
    } cases[] = {
        {DriverPresence::Installed, true, Vectors::kMouseEntry},
        {DriverPresence::NullVector, false, 0},
        {DriverPresence::IretVector, false, Vectors::kIretStub},
    };
    for (const auto& c : cases) {
        MachineConfig config = test_config();
        config.mouse = c.presence;
        config.ems = c.presence;
        auto t = make_test_machine(config);
        Vectors& v = t->machine.vectors;
        EXPECT_EQ(v.installed(0x33), c.installed);
        EXPECT_EQ(v.installed(0x67), c.installed);
        EXPECT_EQ(v.get(0x33), c.vector);
        EXPECT_FALSE(v.installed(0x21 + 0x40));  // an unused vector points at an IRET
    }
}

TEST(Vectors, ExpandedMemoryManagerCarriesItsDeviceName) {
    auto t = make_test_machine();
    // A vector has the segment in its upper 16 bits. The driver's device header starts at offset 0
    // of that segment, with the 8-character name at offset 10.
    uint32_t segment = t->machine.vectors.get(0x67) >> 16;
    std::string name;
    for (int i = 0; i < 8; ++i) name += char(t->machine.memory.read8((segment << 4) + 10 + i));
    EXPECT_EQ(name, "EMMXXXX0");
}

}  // namespace
}  // namespace vorlane
