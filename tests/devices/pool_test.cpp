#include "devices/pool.h"

#include <gtest/gtest.h>

#include <cstring>

#include "devices/pool_rig.h"

namespace vorlane {
namespace {

bool in_frame(uint32_t address) {
    return address >= Ems::kFrameAddress && address < Ems::kFrameAddress + Ems::kFrameSize;
}

TEST(EmsUse, CallsNothingWhileExpandedMemoryIsOff) {
    auto t = PoolRig{.expanded = false}.start();
    Player& p = t->player;
    uint16_t bx = 4, dx = 7;
    EXPECT_EQ(ems_call(p, 0x4300, bx, dx), 0);
    EXPECT_EQ(bx, 0);
    EXPECT_EQ(dx, 0xFFFF);
    EXPECT_EQ(p.m.ems.free_pages(), 64);  // the manager never saw the call
    EXPECT_EQ(ems_free_pages(p), 0);
    EXPECT_EQ(ems_page_frame(p), 0u);
    EXPECT_EQ(ems_alloc(p, 1), -1);
}

TEST(EmsUse, FailedCallGivesNeutralValues) {
    auto t = PoolRig{}.start();
    Player& p = t->player;
    uint16_t bx = 3, dx = 99;  // no such handle
    EXPECT_EQ(ems_call(p, 0x4400, bx, dx), 0);
    EXPECT_EQ(bx, 0);
    EXPECT_EQ(dx, 0xFFFF);
    EXPECT_EQ(ems_alloc(p, 1000), -1);
    EXPECT_EQ(ems_page_frame(p), Ems::kFrameAddress);
}

TEST(EmsUse, InitKeepsExpandedMemoryOnlyWithAManager) {
    const struct {
        bool expanded;
        DriverPresence manager;
        int result;
        int16_t enabled_after;
    } cases[] = {
        {true, DriverPresence::Installed, 1, 1},   {true, DriverPresence::NullVector, 0, 0},
        {true, DriverPresence::IretVector, 0, 0},  {false, DriverPresence::Installed, 0, 0},
        {false, DriverPresence::NullVector, 0, 0},
    };
    for (const auto& c : cases) {
        auto t = PoolRig{.expanded = c.expanded, .manager = c.manager}.start();
        Player& p = t->player;
        p.shell.ems_enabled = c.expanded;
        EXPECT_EQ(ems_init(p), c.result);
        EXPECT_EQ(p.shell.ems_enabled, c.enabled_after);
        EXPECT_EQ(p.shell.ems_handle >= 0, c.enabled_after == 1);
    }
}

TEST(EmsUse, CourseBufferTakesTheFrameWhenFourPagesAreFree) {
    const struct {
        bool expanded;
        DriverPresence manager;
        uint16_t pages;
        bool in_ems;
    } cases[] = {
        {true, DriverPresence::Installed, 64, true},
        {true, DriverPresence::Installed, 4, true},
        {true, DriverPresence::Installed, 3, false},
        {true, DriverPresence::IretVector, 64, false},
        {true, DriverPresence::NullVector, 64, false},
        {false, DriverPresence::Installed, 64, false},
    };
    for (const auto& c : cases) {
        auto t =
            PoolRig{.expanded = c.expanded, .manager = c.manager, .ems_pages = c.pages}.start();
        Player& p = t->player;
        EXPECT_EQ(p.shell.ems_handle >= 0, c.in_ems);
        EXPECT_EQ(p.course.data() == p.m.memory.ram(Ems::kFrameAddress, 1), c.in_ems);
        EXPECT_EQ(p.shell.course_segment != 0, !c.in_ems);
        EXPECT_EQ(p.m.ems.free_pages(), c.pages - (c.in_ems ? 4 : 0));
        EXPECT_EQ(ems_release_course(p), c.in_ems);
        EXPECT_EQ(p.m.ems.free_pages(), c.pages);
    }
}

TEST(Pool, ExpandedWithoutManagerGivesConventionalPools) {
    for (DriverPresence absent : {DriverPresence::NullVector, DriverPresence::IretVector}) {
        auto t = PoolRig{.manager = absent}.start();
        Player& p = t->player;
        for (int n : {10, 4}) {
            pool_release(p);
            EXPECT_EQ(pool_reserve(p, n), n);
            EXPECT_EQ(p.pool.pool_handle, -1);
            EXPECT_EQ(p.pool.pool_pages, n);
            for (int i = 0; i < n; ++i) EXPECT_NE(p.pool.pool_blocks[size_t(i)], 0);
        }
    }
}

TEST(Pool, SixFreePagesLeaveAConventionalVgaPool) {
    auto t = PoolRig{.ems_pages = 6}.start();
    Player& p = t->player;
    ASSERT_GE(p.shell.ems_handle, 0);
    EXPECT_EQ(pool_reserve(p, 4), 4);
    EXPECT_EQ(p.pool.pool_handle, -1);
    EXPECT_EQ(p.m.ems.free_pages(), 2);
    EXPECT_EQ(pool_reserve(p, 2), 2);  // now it fits in expanded memory
    EXPECT_GE(p.pool.pool_handle, 0);
    EXPECT_EQ(p.m.ems.free_pages(), 0);
    EXPECT_EQ(p.pool.pool_blocks, (std::array<uint16_t, 10>{}));  // conventional pages freed
}

TEST(Pool, ConventionalPoolKeepsItsPagesForSmallerRequests) {
    auto t = PoolRig{.expanded = false}.start();
    Player& p = t->player;
    ASSERT_EQ(pool_reserve(p, 10), 10);
    const auto blocks = p.pool.pool_blocks;
    EXPECT_EQ(pool_reserve(p, 1), 1);
    EXPECT_EQ(p.pool.pool_pages, 10);
    EXPECT_EQ(p.pool.pool_blocks, blocks);
    EXPECT_EQ(pool_page(p, 9), linear(blocks[9], 0));
    EXPECT_EQ(pool_page(p, 10), 0u);
    EXPECT_EQ(pool_page(p, -1), 0u);
}

TEST(Pool, ExpandedPoolGrowsAndShrinksInExpandedMemory) {
    auto t = PoolRig{}.start();
    Player& p = t->player;
    const uint32_t heap = p.m.heap.largest_free_bytes();
    EXPECT_EQ(pool_reserve(p, 10), 10);
    EXPECT_EQ(p.m.ems.free_pages(), 50);
    EXPECT_EQ(pool_reserve(p, 4), 4);
    EXPECT_EQ(p.pool.pool_pages, 4);
    EXPECT_EQ(p.m.ems.free_pages(), 56);
    EXPECT_EQ(pool_reserve(p, 1), 1);
    EXPECT_EQ(p.m.ems.free_pages(), 59);
    EXPECT_EQ(p.m.heap.largest_free_bytes(), heap);
    EXPECT_TRUE(in_frame(pool_page(p, 0)));
    EXPECT_EQ(pool_page(p, 1), 0u);
    pool_release(p);
    EXPECT_EQ(p.m.ems.free_pages(), 60);
    EXPECT_EQ(p.pool.pool_handle, -1);
    EXPECT_EQ(p.pool.pool_pages, 0);
}

TEST(Pool, RefusedRequestsLeaveThePoolAsItWas) {
    // Room on the heap for the three buffers and about five pool pages.
    auto t = PoolRig{.expanded = false, .free_kb = 112 + 5 * 16 + 8}.start();
    ASSERT_TRUE(t);
    Player& p = t->player;
    EXPECT_EQ(pool_reserve(p, 0), 0);
    EXPECT_EQ(pool_reserve(p, -3), 0);
    EXPECT_EQ(pool_reserve(p, 11), 0);
    EXPECT_EQ(p.pool.pool_pages, 0);

    ASSERT_EQ(pool_reserve(p, 2), 2);
    const auto blocks = p.pool.pool_blocks;
    const uint32_t heap = p.m.heap.largest_free_bytes();
    EXPECT_EQ(pool_reserve(p, 10), 0);
    EXPECT_EQ(p.pool.pool_pages, 2);
    EXPECT_EQ(p.pool.pool_blocks, blocks);
    EXPECT_EQ(p.m.heap.largest_free_bytes(), heap);
    EXPECT_EQ(pool_reserve(p, 4), 4);

    pool_release(p);
    EXPECT_EQ(p.pool.pool_blocks, (std::array<uint16_t, 10>{}));
    EXPECT_GE(p.m.heap.largest_free_bytes(), 5 * kPoolPageBytes);
}

TEST(Pool, ManagerRefusingReportedPagesFallsBackToConventionalMemory) {
    auto t = PoolRig{.ems_pages = 400}.start();
    Player& p = t->player;
    // Use up every handle while pages stay free.
    while (ems_alloc(p, 1) >= 0) {
    }
    ASSERT_GE(ems_free_pages(p), 10);
    EXPECT_EQ(pool_reserve(p, 10), 10);
    EXPECT_EQ(p.pool.pool_handle, -1);
    for (int i = 0; i < 10; ++i) EXPECT_NE(pool_page(p, i), 0u);
}

TEST(Pool, BorrowedFrameGivesTheCourseTextBack) {
    auto t = PoolRig{}.start();
    Player& p = t->player;
    t->load_text("@MS3.02\n\n\n VGA\n1\nB text on every page of the frame\n");
    for (uint32_t k = 1; k < 4; ++k) p.course.set(k * Ems::kPageSize + 5, uint8_t('0' + k));
    ASSERT_EQ(pool_reserve(p, 10), 10);

    pool_save_map(p);
    for (int i = 0; i < 10; ++i) {
        uint32_t q = pool_page(p, i);
        ASSERT_EQ(q, Ems::kFrameAddress);
        EXPECT_EQ(p.m.memory.read8(q + 1), 0);  // a page of its own, not the course text
        p.m.memory.write8(q + 1, uint8_t('A' + i));
        std::memset(p.m.memory.ram(q + 2, kPoolPageBytes - 2), 0xEE, kPoolPageBytes - 2);
    }
    pool_restore_map(p);
    EXPECT_EQ(p.course.text_from(0), "@MS3.02");
    EXPECT_EQ(p.course.text_from(17), "B text on every page of the frame");
    for (uint32_t k = 1; k < 4; ++k) EXPECT_EQ(p.course.at(k * Ems::kPageSize + 5), '0' + k);

    pool_save_map(p);
    EXPECT_EQ(p.m.memory.read8(pool_page(p, 7) + 1), 'H');
    pool_restore_map(p);
    EXPECT_EQ(p.course.at(1), 'M');
}

}  // namespace
}  // namespace vorlane
