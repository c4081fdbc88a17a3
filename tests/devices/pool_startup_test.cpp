// Expanded memory through start-up and shutdown: the course buffer in the page frame,
// and every page given back at the end.
#include <gtest/gtest.h>

#include "devices/ems_use.h"
#include "devices/pool.h"
#include "devices/shutdown.h"
#include "platform/ems.h"
#include "player/buffers.h"
#include "startup/setup.h"
#include "startup/startup.h"
#include "support/course_builder.h"
#include "support/player_run.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

MachineConfig with_manager(DriverPresence manager, uint16_t pages) {
    MachineConfig config = test_config();
    config.ems = manager;
    config.ems_pages = pages;
    return config;
}

TEST(PoolStartup, CourseBufferGoesToThePageFrameWhenItCan) {
    const struct {
        const char* setup_file;
        DriverPresence manager;
        uint16_t pages;
        bool in_frame;
        int16_t enabled_after;
    } cases[] = {
        {"Microsoft Mouse\nExpanded Memory\n", DriverPresence::Installed, 64, true, 1},
        {"Microsoft Mouse\nExpanded Memory\n", DriverPresence::Installed, 4, true, 1},
        {"Microsoft Mouse\nExpanded Memory\n", DriverPresence::Installed, 3, false, 1},
        {"Microsoft Mouse\nExpanded Memory\n", DriverPresence::NullVector, 64, false, 0},
        {"Microsoft Mouse\nExpanded Memory\n", DriverPresence::IretVector, 64, false, 0},
        {"Microsoft Mouse\nStandard Memory\n", DriverPresence::Installed, 64, false, 0},
        {"", DriverPresence::Installed, 64, false, 0},
    };
    for (const auto& c : cases) {
        auto t = make_test_machine(with_manager(c.manager, c.pages));
        t->write_file("Z:\\SETUP.VRR", c.setup_file);
        Player p(t->machine);
        p.shell.program_path = "Z:\\VORLANE.EXE";
        setup(p, "TXT");
        const uint8_t* frame = t->machine.memory.ram(Ems::kFrameAddress, 1);
        EXPECT_EQ(p.shell.ems_enabled, c.enabled_after) << c.setup_file << c.pages;
        EXPECT_EQ(p.shell.ems_handle >= 0, c.in_frame);
        EXPECT_EQ(p.course.data() == frame, c.in_frame);
        EXPECT_EQ(p.shell.course_segment == 0, c.in_frame);
        EXPECT_EQ(p.course.at(kCourseBufferBytes - 1), 0);

        // The frame shows the course pages: what is written through the course text is
        // still there after the pool has borrowed the frame.
        p.course.set(3 * Ems::kPageSize + 9, 'k');
        ASSERT_EQ(pool_reserve(p, 10), 10);
        pool_save_map(p);
        t->machine.memory.write8(pool_page(p, 0) + 9, 'x');
        pool_restore_map(p);
        EXPECT_EQ(p.course.at(3 * Ems::kPageSize + 9), 'k');

        EXPECT_THROW(shutdown(p, 0), PlayerExit);
        // The course's pages are back; the pool's go with the switch to text mode.
        const int pool_held = p.pool.pool_handle >= 0 ? p.pool.pool_pages : 0;
        EXPECT_EQ(t->machine.ems.free_pages() + pool_held, c.pages);
        EXPECT_EQ(p.shell.ems_handle, -1);
    }
}

TEST(PoolStartup, CourseInThePageFrameRunsToItsEnd) {
    auto t = make_test_machine(with_manager(DriverPresence::Installed, 64));
    t->write_file("Z:\\SETUP.VRR", "Microsoft Mouse\nExpanded Memory\n");
    t->write_file("C:\\KURS.VRC",
                  CourseBuilder().mode("TXT").page().line("ss").line("w").line("sg").build());
    Player p(t->machine);
    EXPECT_EQ(run_to_end(p, {"Z:\\VORLANE.EXE", "KURS"}), 0);
    EXPECT_EQ(t->host.stderr_text(), "");
    EXPECT_EQ(t->machine.ems.free_pages(), 64);
}

TEST(PoolStartup, VgaCourseSavingTheScreenKeepsItsText) {
    const struct {
        const char* setup_file;
        bool ems_pool;
    } cases[] = {
        {"Microsoft Mouse\nExpanded Memory\n", true},  // VGA split, 4 pool pages
        {"PC Mouse\nExpanded Memory\n", true},         // VGA single, 10 pool pages
        {"Microsoft Mouse\nStandard Memory\n", false},
        {"PC Mouse\nStandard Memory\n", false},
    };
    const CourseBuilder course = CourseBuilder()
                                     .mode("VGA")
                                     .page()
                                     .line("ss")
                                     .line("R first")
                                     .line("sg")
                                     .line("w")
                                     .page()
                                     .line("ss")
                                     .line("R last");
    for (const auto& c : cases) {
        auto t = make_test_machine(with_manager(DriverPresence::Installed, 64));
        t->write_file("Z:\\SETUP.VRR", c.setup_file);
        t->write_file("C:\\KURS.VRC", course.build());
        Player p(t->machine);
        EXPECT_EQ(run_to_end(p, {"Z:\\VORLANE.EXE", "KURS"}), 0) << c.setup_file;
        EXPECT_EQ(t->host.stderr_text(), "");
        EXPECT_EQ(t->machine.ems.free_pages(), 64);
        if (!c.ems_pool) continue;  // the heap block is gone after shutdown
        // The frame still shows the course text as the last line saw it.
        ASSERT_EQ(p.course.data(), t->machine.memory.ram(Ems::kFrameAddress, 1));
        const std::string text = course.to_buffer();
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.course.data()), text.size()), text)
            << c.setup_file;
    }
}

}  // namespace
}  // namespace vorlane
