/*
 * Checks that screen_store_copy saves the visible screen with 1 and brings it back with 0 in each
 * store layout, and that the 's' and 'w' lines reach it. Screen sets up a player with an adapter,
 * mode, pool and layout; a test fills video memory with a pattern, saves, draws over it, restores
 * and compares. Each test runs with and without expanded memory, because there the course text
 * lies in the page frame that pool pages are mapped into. Tests that use the pool therefore also
 * check that the course survives.
 */
#include "gfx/screen_store.h"

#include <gtest/gtest.h>

#include <vector>

#include "devices/pool.h"
#include "devices/pool_rig.h"
#include "platform/video.h"
#include "support/run_command.h"

namespace vorlane {
namespace {

constexpr uint32_t kPlane = Video::kPlaneSize;

// A byte for every place of video memory, different per plane and scan line.
uint8_t pattern(int plane, uint32_t offset, int salt = 0) {
    // Plane 1, offset 160 gives 61 + 1120 + 26 = 1207, stored as 183. Two salts less than 256
    // apart differ in every byte, so old and new contents can't be mixed up.
    return uint8_t(plane * 61 + offset * 7 + offset / 80 * 13 + salt);
}

// Owns the test player through `t`; `p` and `video` point into it and last no longer than the
// Screen.
struct Screen {
    bool ems;
    std::unique_ptr<TestPlayer> t;
    Player* p = nullptr;
    Video* video = nullptr;

    // The mode as the mode set-up leaves it: hardware switched, pool reserved, layout chosen.
    Screen(bool with_ems, AdapterKind adapter, ScreenMode mode, StoreLayout layout, int pool_pages)
        : ems(with_ems) {
        PoolRig rig{.expanded = with_ems};
        rig.adapter = adapter;
        t = rig.start();
        p = &t->player;
        video = &p->m.video;
        EXPECT_TRUE(video->set_mode(mode));
        if (pool_pages) {
            EXPECT_EQ(pool_reserve(*p, pool_pages), pool_pages);
        }
        EXPECT_EQ(p->pool.pool_handle >= 0, with_ems && pool_pages > 0);
        p->video.layout = layout;
    }

    void fill_planes(uint32_t from, uint32_t to, int salt) {
        for (int l = 0; l < 4; ++l) {
            for (uint32_t o = from; o < to; ++o) video->plane(l)[o] = pattern(l, o, salt);
        }
    }
    // First offset in [from, to) of a plane that does not hold the pattern, or `to`.
    uint32_t planes_match(uint32_t from, uint32_t to, int salt, uint32_t shift = 0) {
        // Planes are searched one after another, so the offset belongs to the first bad plane, and
        // a later plane may differ earlier. `shift` moves the place read but not the pattern: with
        // 42496, the byte for offset 0 is read at 42,496.
        for (int l = 0; l < 4; ++l) {
            for (uint32_t o = from; o < to; ++o) {
                if (video->plane(l)[o + shift] != pattern(l, o, salt)) return o;
            }
        }
        return to;
    }
    std::vector<uint8_t> plane_copy(int l) {
        return std::vector<uint8_t>(video->plane(l), video->plane(l) + kPlane);
    }
    uint8_t pool_byte(int page, uint32_t offset) {
        // Reaching a pool page may map it over the course in the frame; saving and restoring the
        // map puts the course back.
        pool_save_map(*p);
        uint8_t v = p->m.memory.read8(pool_page(*p, page) + offset);
        pool_restore_map(*p);
        return v;
    }
    // Course text on each of the frame's four pages (the course buffer when expanded
    // memory holds it).
    void load_course() {
        t->load_text("@MS3.02\n\n\n VGA\n1\nss\nw\n");
        for (uint32_t k = 1; k < 4; ++k) p->course.set(k * Ems::kPageSize + 3, uint8_t('a' + k));
        // The course starts at the page frame itself when expanded memory holds it, so a pool page
        // left mapped there would replace its text.
        EXPECT_EQ(p->course.data() == p->m.memory.ram(Ems::kFrameAddress, 1), ems);
    }
    void expect_course_intact() {
        // The starts follow from the text: seven characters and three line ends put " VGA" at 10;
        // its four, an end, "1" and another end put "ss" at 17.
        EXPECT_EQ(p->course.text_from(0), "@MS3.02");
        EXPECT_EQ(p->course.text_from(10), " VGA");
        EXPECT_EQ(p->course.text_from(17), "ss");
        for (uint32_t k = 1; k < 4; ++k) EXPECT_EQ(p->course.at(k * Ems::kPageSize + 3), 'a' + k);
    }
    void expect_registers_plain() {
        // The values a copy must put back: all four planes enabled for writing, and read and write
        // mode 0.
        EXPECT_EQ(video->seq(Video::kSeqMapMask), 0x0F);
        EXPECT_EQ(video->gc(Video::kMode), 0);
        EXPECT_EQ(video->gc(Video::kColourCompare), 0);
        EXPECT_EQ(video->gc(Video::kColourDontCare), 0x0F);
    }
};

class ScreenStore : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Ems, ScreenStore, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Expanded" : "Standard"; });

TEST_P(ScreenStore, VgaSplitKeepsTheTopInVideoMemoryAndTheRestInFourPoolPages) {
    Screen s(GetParam(), AdapterKind::Vga, ScreenMode::Vga, StoreLayout::VgaSplit, 4);
    Player& p = *s.p;
    s.load_course();
    const uint32_t visible = 480 * 80;
    s.fill_planes(0, visible, 0);

    screen_store_copy(p, 1);
    s.expect_registers_plain();
    EXPECT_EQ(s.planes_match(0, visible, 0), visible);            // visible page unchanged
    // 42,496 + 288 * 80 = 65,536: the saved top ends just where the plane does, and it starts
    // beyond the 38,400 visible bytes.
    EXPECT_EQ(s.planes_match(0, 288 * 80, 0, 42496), 288 * 80u);  // lines 0-287 from 42,496
    // Pool page 0: lines 288-311 of planes 0 to 3, then lines 312-335 of each plane.
    for (int l = 0; l < 4; ++l) {
        // 24 lines of 80 bytes are 1,920 for each plane and 7,680 for the four. Two such blocks
        // make 48 lines a page, so four pages hold the 192 lines from 288 on.
        EXPECT_EQ(s.pool_byte(0, l * 1920u), pattern(l, 288 * 80));
        EXPECT_EQ(s.pool_byte(0, 7680 + l * 1920u + 1919), pattern(l, 336 * 80 - 1));
        EXPECT_EQ(s.pool_byte(3, 7680 + l * 1920u + 1919), pattern(l, visible - 1));
    }

    s.fill_planes(0, visible, 99);  // draw over the whole screen
    screen_store_copy(p, 0);
    EXPECT_EQ(s.planes_match(0, visible, 0), visible);
    s.expect_registers_plain();

    // Lines 288-479 come back from the pool: with its pages cleared they come back blank.
    pool_save_map(p);
    for (int i = 0; i < 4; ++i) {
        for (uint32_t k = 0; k < kPoolPageBytes; ++k) p.m.memory.write8(pool_page(p, i) + k, 0);
    }
    pool_restore_map(p);
    screen_store_copy(p, 0);
    EXPECT_EQ(s.planes_match(0, 288 * 80, 0), 288 * 80u);
    EXPECT_EQ(s.video->plane(2)[288 * 80], 0);
    EXPECT_EQ(s.video->plane(3)[visible - 1], 0);
    s.expect_course_intact();
}

TEST_P(ScreenStore, VgaSingleGoesThroughTenPoolPages) {
    Screen s(GetParam(), AdapterKind::Vga, ScreenMode::Vga, StoreLayout::VgaSingle, 10);
    Player& p = *s.p;
    s.load_course();
    const uint32_t visible = 480 * 80;
    // The whole plane is filled, not just the visible part, so that a copy writing into the hidden
    // part shows up.
    s.fill_planes(0, kPlane, 0);
    std::vector<uint8_t> before[4];
    for (int l = 0; l < 4; ++l) before[l] = s.plane_copy(l);

    screen_store_copy(p, 1);
    for (int l = 0; l < 4; ++l) EXPECT_EQ(s.plane_copy(l), before[l]);  // video memory untouched
    for (int l = 0; l < 4; ++l) {
        EXPECT_EQ(s.pool_byte(0, l * 1920u), pattern(l, 0));
        EXPECT_EQ(s.pool_byte(9, 7680 + l * 1920u + 1919), pattern(l, visible - 1));
    }
    EXPECT_EQ(s.pool_byte(9, 15360), 0);  // the last 1,024 bytes of a page stay unused

    s.fill_planes(0, visible, 42);
    screen_store_copy(p, 0);
    EXPECT_EQ(s.planes_match(0, visible, 0), visible);
    EXPECT_EQ(s.planes_match(visible, kPlane, 0), kPlane);
    s.expect_registers_plain();
    s.expect_course_intact();
}

TEST_P(ScreenStore, EgaUsesTheSecondPage) {
    Screen s(GetParam(), AdapterKind::Ega, ScreenMode::Ega, StoreLayout::Ega, 0);
    Player& p = *s.p;
    const uint32_t visible = 350 * 80;
    s.fill_planes(0, visible, 0);
    // A second salt marks what lies outside both pages, bytes 28,000 to 32,767 and from 60,768 on;
    // the save must leave it alone.
    s.fill_planes(visible, kPlane, 7);
    const uint16_t free_pages = p.m.ems.free_pages();

    screen_store_copy(p, 1);
    EXPECT_EQ(s.planes_match(0, visible, 0), visible);
    EXPECT_EQ(s.planes_match(0, visible, 0, 0x8000), visible);  // bytes 32,768 to 60,767
    EXPECT_EQ(s.planes_match(visible, 0x8000, 7), 0x8000u);
    EXPECT_EQ(s.planes_match(0x8000 + visible, kPlane, 7), kPlane);
    EXPECT_EQ(p.m.ems.free_pages(), free_pages);

    s.fill_planes(0, visible, 3);
    screen_store_copy(p, 0);
    EXPECT_EQ(s.planes_match(0, visible, 0), visible);
    s.expect_registers_plain();
}

TEST_P(ScreenStore, CgaBanksShareOnePoolPage) {
    Screen s(GetParam(), AdapterKind::Vga, ScreenMode::Cga, StoreLayout::Cga, 1);
    Player& p = *s.p;
    s.load_course();
    Memory& mem = p.m.memory;
    auto bank = [](int b, uint32_t o) { return 0xB8000 + b * 0x2000u + o; };
    for (int b = 0; b < 2; ++b) {
        for (uint32_t o = 0; o < 8000; ++o) mem.write8(bank(b, o), pattern(b, o));
    }
    screen_store_copy(p, 1);
    // Blocks of 2,000 bytes, bank 0 then bank 1 for each quarter of the screen.
    for (uint32_t block = 0; block < 4; ++block) {
        for (int b = 0; b < 2; ++b) {
            // Block 1 of bank 1 lies at (2 + 1) * 2000 = 6,000. All eight blocks take 16,000 bytes
            // and fit in one page.
            const uint32_t at = (block * 2 + b) * 2000;
            EXPECT_EQ(s.pool_byte(0, at), pattern(b, block * 2000));
            EXPECT_EQ(s.pool_byte(0, at + 1999), pattern(b, block * 2000 + 1999));
        }
    }
    for (int b = 0; b < 2; ++b) {
        for (uint32_t o = 0; o < 8000; ++o) mem.write8(bank(b, o), 0x55);
    }
    screen_store_copy(p, 0);
    for (int b = 0; b < 2; ++b) {
        for (uint32_t o = 0; o < 8000; ++o) ASSERT_EQ(mem.read8(bank(b, o)), pattern(b, o)) << o;
    }
    s.expect_course_intact();
}

TEST_P(ScreenStore, HerculesUsesItsSecondPage) {
    Screen s(GetParam(), AdapterKind::Hercules, ScreenMode::Hercules, StoreLayout::Hercules, 0);
    Player& p = *s.p;
    Memory& mem = p.m.memory;
    auto at = [](int page, int b, uint32_t o) {
        return 0xB0000 + page * 0x8000u + b * 0x2000u + o;
    };
    // 348 lines over four banks are 87 in each, of 90 bytes: 7,830 of a bank's 8,192.
    const uint32_t bank_bytes = 87 * 90;
    for (int b = 0; b < 4; ++b) {
        for (uint32_t o = 0; o < 0x2000; ++o) mem.write8(at(0, b, o), pattern(b, o));
    }
    screen_store_copy(p, 1);
    for (int b = 0; b < 4; ++b) {
        for (uint32_t o = 0; o < bank_bytes; ++o) ASSERT_EQ(mem.read8(at(1, b, o)), pattern(b, o));
        EXPECT_EQ(mem.read8(at(1, b, bank_bytes)), 0);  // the rest of the bank stays
        for (uint32_t o = 0; o < bank_bytes; ++o) mem.write8(at(0, b, o), 0);
    }
    screen_store_copy(p, 0);
    for (int b = 0; b < 4; ++b) {
        for (uint32_t o = 0; o < bank_bytes; ++o) ASSERT_EQ(mem.read8(at(0, b, o)), pattern(b, o));
    }
}

TEST_P(ScreenStore, CommandsByLetter) {
    Screen s(GetParam(), AdapterKind::Ega, ScreenMode::Ega, StoreLayout::Ega, 0);
    Player& p = *s.p;
    const uint32_t visible = 350 * 80;
    // Salt 1 stands for an older save, 2 for the present screen. "ss" saves, so both pages hold 2;
    // "sg" and "w" restore, so both hold 1; "sp", "sx" and a bare "s" change nothing. Both pages
    // are filled again for each line because one Screen serves them all.
    const struct {
        const char* line;
        int saved_salt;   // what the second page holds afterwards
        int screen_salt;  // what the visible page holds afterwards
    } cases[] = {
        {"ss", 2, 2}, {"sg", 1, 1}, {"w", 1, 1}, {"sp", 1, 2}, {"sx", 1, 2}, {"s", 1, 2},
    };
    for (const auto& c : cases) {
        s.t->load_text(std::string(c.line) + "\n");
        for (int l = 0; l < 4; ++l) {  // second page holds salt 1, as if saved before
            for (uint32_t o = 0; o < visible; ++o) s.video->plane(l)[0x8000 + o] = pattern(l, o, 1);
        }
        s.fill_planes(0, visible, 2);
        const Result result = run_command(p, 0);
        EXPECT_EQ(result, Result::GoOn);
        EXPECT_EQ(s.planes_match(0, visible, c.saved_salt, 0x8000), visible) << c.line;
        EXPECT_EQ(s.planes_match(0, visible, c.screen_salt), visible) << c.line;
    }
}

TEST_P(ScreenStore, NothingHappensInTextMode) {
    Screen s(GetParam(), AdapterKind::Vga, ScreenMode::Vga, StoreLayout::VgaSplit, 4);
    Player& p = *s.p;
    s.fill_planes(0, kPlane, 5);
    p.m.video.set_mode(ScreenMode::Text);
    pool_release(p);
    p.video.layout = StoreLayout::None;
    const uint8_t text0 = p.m.memory.read8(0xB8000);
    s.t->load_text("ss\nsg\nw\n");
    EXPECT_EQ(run_command(p, 0), Result::GoOn);
    // A line is addressed by its first character: "sg" starts at 3 and "w" at 6.
    EXPECT_EQ(run_command(p, 3), Result::GoOn);
    EXPECT_EQ(run_command(p, 6), Result::GoOn);
    EXPECT_EQ(p.m.memory.read8(0xB8000), text0);
    EXPECT_EQ(p.pool.pool_pages, 0);
}

}  // namespace
}  // namespace vorlane
