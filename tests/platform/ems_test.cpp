/*
 * Drives the expanded memory manager as a program would: a request goes in through AX, BX and DX,
 * and the status comes back in the high byte of AX. Pages are allocated under a handle, mapped
 * into one of four frame pages, and then read and written as ordinary machine memory, so the tests
 * see whether a page's bytes survive being mapped out and in again. A handle must exist before it
 * can map or save, and a saved mapping must be restored before its handle can be released. Each
 * test builds its own machine, so no pages or handles carry over.
 */
#include "platform/ems.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/machine.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

struct Pc {
    explicit Pc(DriverPresence ems = DriverPresence::Installed, uint16_t pages = 64) {
        MachineConfig config = test_config();
        config.ems = ems;
        config.ems_pages = pages;
        t = make_test_machine(config);
        m = &t->machine;
    }
    // interrupt() answers in the same registers it was given, so the returned copy holds the
    // results as well as whatever the call left alone.
    EmsRegisters call(uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
        EmsRegisters r{ax, bx, dx};
        m->ems.interrupt(r);
        return r;
    }
    uint8_t status(uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
        return call(ax, bx, dx).ax >> 8;
    }
    // EXPECT rather than ASSERT, since a googletest ASSERT can't be used in a function that
    // returns a value. The handle comes back in DX.
    uint16_t alloc(uint16_t pages) {
        EmsRegisters r = call(0x4300, pages);
        EXPECT_EQ(r.ax >> 8, 0);
        return r.dx;
    }
    void map(uint16_t handle, uint16_t logical, uint8_t physical) {
        // The frame page travels in AL, below function 44h; BX has the logical page and DX the
        // handle.
        EXPECT_EQ(status(uint16_t(0x4400 | physical), logical, handle), 0);
    }
    // Goes to machine memory and not through the manager. Offsets count from the start of the
    // frame, so frame page k begins at k * kPageSize.
    uint8_t frame(uint32_t offset) { return m->memory.read8(Ems::kFrameAddress + offset); }
    void poke(uint32_t offset, uint8_t v) { m->memory.write8(Ems::kFrameAddress + offset, v); }

    std::unique_ptr<TestMachine> t;
    // Points into the machine that t owns and is valid only as long as t is.
    Machine* m;
};

TEST(Ems, ReportsStatusFrameVersionAndPages) {
    Pc pc(DriverPresence::Installed, 40);
    EXPECT_EQ(pc.call(0x4000).ax, 0x0000);
    // BX is a segment, so the frame begins at linear address D0000h.
    EXPECT_EQ(pc.call(0x4100).bx, 0xD000);
    EmsRegisters pages = pc.call(0x4200);
    EXPECT_EQ(pages.ax >> 8, 0);
    // BX counts free pages and DX all pages; they agree while nothing is allocated.
    EXPECT_EQ(pages.bx, 40);
    EXPECT_EQ(pages.dx, 40);
    // The version is in BCD digits: 40h means 4.0.
    EXPECT_EQ(pc.call(0x4600).ax, 0x0040);
}

TEST(Ems, CountsPagesAcrossAllocationAndRelease) {
    Pc pc(DriverPresence::Installed, 6);
    uint16_t course = pc.alloc(4);
    EXPECT_GT(course, 0);
    EXPECT_EQ(pc.call(0x4200).bx, 2);
    uint16_t pool = pc.alloc(2);
    EXPECT_NE(pool, course);
    EXPECT_EQ(pc.call(0x4200).bx, 0);
    EXPECT_EQ(pc.status(0x4500, 0, course), 0);
    // Of six pages, four and then two were taken; releasing the first handle gives back its four
    // while the other keeps its two.
    EXPECT_EQ(pc.call(0x4200).bx, 4);
    EXPECT_EQ(pc.status(0x4500, 0, course), ems_code::kBadHandle);  // already released
}

TEST(Ems, RefusesBadRequestsWithTheirStatusAndKeepsBxDx) {
    Pc pc(DriverPresence::Installed, 8);
    // Takes five of eight pages, which sets the limits in the table: 4 is more than the three
    // free, 9 more than the total, and logical page 5 is the first past 0 to 4.
    const uint16_t h = pc.alloc(5);
    const struct {
        uint16_t ax, bx, dx;
        uint8_t status;
    } cases[] = {
        {0x4300, 0, 0, ems_code::kZeroPages},
        {0x4300, 9, 0, ems_code::kMoreThanTotal},
        {0x4300, 4, 0, ems_code::kMoreThanFree},
        {0x4400, 0, 0, ems_code::kBadHandle},   // handle 0 is never given out
        {0x4400, 0, 77, ems_code::kBadHandle},  // never allocated
        {0x4400, 0, 0xFFFF, ems_code::kBadHandle},
        {0x4400, 5, h, ems_code::kBadLogicalPage},
        {0x4404, 0, h, ems_code::kBadPhysicalPage},
        {0x4500, 0, 300, ems_code::kBadHandle},
        {0x4700, 0, 0, ems_code::kBadHandle},
        {0x4800, 0, h, ems_code::kNothingSaved},
        {0x4900, 0, 0, ems_code::kBadFunction},
        {0x3F00, 0, 0, ems_code::kBadFunction},
    };
    for (const auto& c : cases) {
        EmsRegisters r = pc.call(c.ax, c.bx, c.dx);
        EXPECT_EQ(r.ax >> 8, c.status) << std::hex << c.ax << " " << c.bx << " " << c.dx;
        EXPECT_EQ(r.ax & 0xFF, c.ax & 0xFF);
        // Allocation uses DX for the handle it returns, so DX is checked only for the other
        // functions.
        if (c.ax != 0x4300) {
            EXPECT_EQ(r.dx, c.dx);
        }
    }
    EXPECT_EQ(pc.call(0x4200).bx, 3);  // nothing was taken by the refused calls
}

TEST(Ems, FrameShowsTheMappedLogicalPage) {
    Pc pc;
    const uint16_t a = pc.alloc(4);
    const uint16_t b = pc.alloc(2);
    for (uint8_t k = 0; k < 4; ++k) pc.map(a, k, k);
    // Marks each page at offset 7 with its own value, A0h to A3h, so a mix-up of pages can be told
    // from the byte.
    for (uint32_t k = 0; k < 4; ++k) pc.poke(k * Ems::kPageSize + 7, uint8_t(0xA0 + k));
    pc.poke(Ems::kPageSize - 1, 0x5A);  // last byte of page 0

    // Replaces a's page 0 in the frame, so its bytes have to be kept first; the mapping back below
    // looks for them at offset 7 and at the page's last byte.
    pc.map(b, 1, 0);
    EXPECT_EQ(pc.frame(7), 0);                      // a fresh page
    EXPECT_EQ(pc.frame(Ems::kPageSize + 7), 0xA1);  // other frame pages unchanged
    pc.poke(7, 0xB1);

    pc.map(a, 0, 0);
    EXPECT_EQ(pc.frame(7), 0xA0);
    EXPECT_EQ(pc.frame(Ems::kPageSize - 1), 0x5A);

    // The same logical page shown in another frame page carries its bytes along.
    pc.map(b, 1, 3);
    EXPECT_EQ(pc.frame(3 * Ems::kPageSize + 7), 0xB1);
    pc.map(a, 3, 3);
    EXPECT_EQ(pc.frame(3 * Ems::kPageSize + 7), 0xA3);
}

TEST(Ems, AliasedLogicalPageCarriesItsNewestBytes) {
    Pc pc;
    const uint16_t h = pc.alloc(1);
    pc.map(h, 0, 0);
    pc.poke(1, 0x11);
    // Frame page 0 is still mapped here, so its latest write must be picked up without an unmap to
    // trigger it.
    pc.map(h, 0, 2);  // shown in two frame pages at once
    EXPECT_EQ(pc.frame(2 * Ems::kPageSize + 1), 0x11);
}

TEST(Ems, SavedMappingComesBackWithItsBytes) {
    Pc pc;
    const uint16_t course = pc.alloc(4);
    const uint16_t pool = pc.alloc(10);
    for (uint8_t k = 0; k < 4; ++k) pc.map(course, k, k);
    pc.poke(100, 'C');

    // The save is filed under pool's handle although the frame shows course's pages. Each handle
    // holds one save at a time, and can't be released while it does.
    EXPECT_EQ(pc.status(0x4700, 0, pool), 0);
    EXPECT_EQ(pc.status(0x4700, 0, pool), ems_code::kAlreadySaved);
    EXPECT_EQ(pc.status(0x4500, 0, pool), ems_code::kContextHeld);
    for (uint16_t i = 0; i < 10; ++i) {
        pc.map(pool, i, 0);
        pc.poke(100, uint8_t('0' + i));
    }
    // Brings course's page back and must also keep pool's page 9, which was in the frame until
    // now; the loop below checks that page too.
    EXPECT_EQ(pc.status(0x4800, 0, pool), 0);
    EXPECT_EQ(pc.frame(100), 'C');
    EXPECT_EQ(pc.status(0x4800, 0, pool), ems_code::kNothingSaved);

    for (uint16_t i = 0; i < 10; ++i) {
        pc.map(pool, i, 0);
        // Page i was given the digit i, so each page must have kept its own byte though all ten
        // went through the same frame page.
        EXPECT_EQ(pc.frame(100), '0' + i);
    }
    EXPECT_EQ(pc.status(0x4500, 0, pool), 0);
}

TEST(Ems, ReleasedHandleLeavesTheFrameAndSavedMappings) {
    Pc pc;
    const uint16_t keeper = pc.alloc(1);
    const uint16_t gone = pc.alloc(1);
    pc.map(gone, 0, 1);
    // Saves a mapping in which frame page 1 shows a page of the handle released next.
    EXPECT_EQ(pc.status(0x4700, 0, keeper), 0);
    EXPECT_EQ(pc.status(0x4500, 0, gone), 0);
    const uint16_t reused = pc.alloc(1);
    // The number is handed out again, so a saved mapping that went by number alone would bring in
    // the new owner's page.
    EXPECT_EQ(reused, gone);
    // Frame page 1 no longer belongs to a handle, so this byte must not reach the new allocation.
    pc.poke(Ems::kPageSize, 0x42);
    pc.map(reused, 0, 2);
    EXPECT_EQ(pc.frame(2 * Ems::kPageSize), 0);  // a new allocation starts blank
    EXPECT_EQ(pc.status(0x4800, 0, keeper), 0);  // restores "nothing" into page 1
    EXPECT_EQ(pc.frame(Ems::kPageSize), 0x42);
}

TEST(Ems, UnmapKeepsThePageForLater) {
    Pc pc;
    const uint16_t h = pc.alloc(1);
    pc.map(h, 0, 0);
    pc.poke(0, 9);
    pc.map(h, Ems::kUnmapPage, 0);
    pc.poke(0, 1);  // lands in the frame only
    // The 9 was kept when the page was unmapped, and mapping it again overwrites the 1.
    pc.map(h, 0, 0);
    EXPECT_EQ(pc.frame(0), 9);
}

TEST(Ems, RunsOutOfHandles) {
    // Plenty of pages, so that the handles run out first. Handle 0 is not given out, hence the
    // loop from 1 and one allocation fewer than kHandles.
    Pc pc(DriverPresence::Installed, 1000);
    for (int i = 1; i < Ems::kHandles; ++i) pc.alloc(1);
    EXPECT_EQ(pc.status(0x4300, 1), ems_code::kNoHandles);
    EXPECT_EQ(pc.call(0x4200).bx, 1000 - (Ems::kHandles - 1));
}

// With no manager behind the interrupt, the registers come back as they went in. A caller then
// finds its own function number where the status would be, such as 40h, and not zero.
TEST(Ems, AbsentManagerAnswersNothing) {
    for (DriverPresence absent : {DriverPresence::NullVector, DriverPresence::IretVector}) {
        Pc pc(absent);
        for (uint16_t ax : {0x4000, 0x4100, 0x4200, 0x4300, 0x4600}) {
            EmsRegisters r = pc.call(ax, 4, 0x1234);
            EXPECT_EQ(r.ax, ax);
            EXPECT_EQ(r.bx, 4);
            EXPECT_EQ(r.dx, 0x1234);
        }
    }
}

}  // namespace
}  // namespace vorlane
