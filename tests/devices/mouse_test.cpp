// The player's mouse layer over the emulated driver.
#include "devices/mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "devices/video_modes.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

MachineConfig config(AdapterKind a, DriverPresence mouse = DriverPresence::Installed) {
    MachineConfig c = with_adapter(a);
    c.mouse = mouse;
    return c;
}

TEST(Mouse, CentreWithoutADriverInEveryMode) {
    struct Case {
        AdapterKind adapter;
        const char* mode;
        int x, y;
    } cases[] = {
        {AdapterKind::Vga, "VGA", 320, 240},
        {AdapterKind::Ega, "EGA", 320, 175},
        {AdapterKind::Cga, "CGA", 320, 100},
        {AdapterKind::Hercules, "HGC", 360, 174},
    };
    for (DriverPresence presence :
         {DriverPresence::NullVector, DriverPresence::IretVector, DriverPresence::Installed}) {
        for (const Case& c : cases) {
            auto t = make_test_player(config(c.adapter, presence));
            Player& p = t->player;
            p.shell.mode_allowed = 0x0F;
            // With a driver, the setting "No" keeps it from ever being asked.
            if (presence == DriverPresence::Installed) p.shell.mouse_enabled = 0;
            ASSERT_EQ(set_video_mode(p, c.mode), 1);
            t->machine.mouse.host_button(0, true);
            EXPECT_EQ(mouse_init(p), 0);
            mouse_poll(p);
            EXPECT_EQ(p.mouse.mouse_buttons, 0);
            EXPECT_EQ(p.mouse.mouse_x, c.x) << c.mode;
            EXPECT_EQ(p.mouse.mouse_y, c.y) << c.mode;
            EXPECT_EQ(t->machine.mouse.resets(), 0);
        }
    }
}

TEST(Mouse, PollsReportTheDriverAndRangesClamp) {
    auto t = make_test_player();
    Player& p = t->player;
    Machine& m = t->machine;
    ASSERT_EQ(set_video_mode(p, "VGA"), 1);
    mouse_poll(p);
    EXPECT_EQ(p.mouse.mouse_x, 320);  // centre after the reset
    EXPECT_EQ(p.mouse.mouse_y, 240);
    m.mouse.host_move(700, -5);
    m.mouse.host_button(1, true);
    mouse_poll(p);
    EXPECT_EQ(p.mouse.mouse_x, 639);
    EXPECT_EQ(p.mouse.mouse_y, 0);
    EXPECT_EQ(p.mouse.mouse_buttons, 2);
    mouse_set_range(p, 100, 50, 10, 20);
    mouse_poll(p);
    EXPECT_EQ(p.mouse.mouse_x, 110);
    EXPECT_EQ(p.mouse.mouse_y, 50);
    EXPECT_EQ(m.mouse.min_x(), 100);
    EXPECT_EQ(m.mouse.max_y(), 70);
}

TEST(Mouse, ShowAndHideCount) {
    auto t = make_test_player();
    Player& p = t->player;
    MouseDriver& d = t->machine.mouse;
    ASSERT_EQ(mouse_init(p), 1);
    EXPECT_FALSE(d.pointer_visible());
    mouse_show(p);
    EXPECT_TRUE(d.pointer_visible());
    mouse_show(p);  // never above 0
    mouse_hide(p);
    EXPECT_FALSE(d.pointer_visible());
    mouse_hide(p);
    mouse_show(p);
    EXPECT_EQ(d.show_count(), -1);
    mouse_show(p);
    EXPECT_TRUE(d.pointer_visible());
}

TEST(Mouse, AFailedResetKeepsTheMouseOff) {
    auto t = make_test_player();
    Player& p = t->player;
    Machine& m = t->machine;
    ASSERT_EQ(mouse_init(p), 1);
    const uint32_t vector = m.vectors.get(0x33);
    m.vectors.set(0x33, Vectors::kIretStub);  // the driver is gone
    EXPECT_EQ(mouse_init(p), 0);
    m.vectors.set(0x33, vector);  // and back: never asked again
    EXPECT_EQ(mouse_init(p), 0);
    ASSERT_EQ(set_video_mode(p, "VGA"), 1);
    EXPECT_EQ(m.mouse.resets(), 1);
}

// A press and release between two status reads still shows the button down in the
// next read, once, and both are counted with the place they happened.
TEST(Mouse, ShortClicksBetweenTwoReadsAreKept) {
    struct Event {
        int button;
        bool down;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<int> reads;      // function 3's button bits, read after the events
        uint16_t presses, releases;  // functions 5 and 6 for the left button
    } cases[] = {
        {"tap", {{0, true}, {0, false}}, {1, 0}, 1, 1},
        {"double tap", {{0, true}, {0, false}, {0, true}, {0, false}}, {1, 0}, 2, 2},
        {"held", {{0, true}}, {1, 1}, 1, 0},
        {"release of a held button", {{0, false}}, {0, 0}, 0, 0},
        {"right tap", {{1, true}, {1, false}}, {2, 0}, 0, 0},
        {"press repeated", {{0, true}, {0, true}}, {1, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = make_test_player();
        Player& p = t->player;
        ASSERT_EQ(set_video_mode(p, "VGA"), 1);
        MouseDriver& d = t->machine.mouse;
        d.host_move(100, 50);
        for (const Event& e : c.events) d.host_button(e.button, e.down);
        for (int want : c.reads) {
            mouse_poll(p);
            EXPECT_EQ(p.mouse.mouse_buttons, want);
        }
        for (uint16_t function : {5, 6}) {
            MouseRegs r;
            r.ax = function;
            r.bx = 0;
            d.interrupt(r);
            EXPECT_EQ(r.bx, function == 5 ? c.presses : c.releases) << "function " << function;
            if (r.bx) {
                EXPECT_EQ(r.cx, 100);
                EXPECT_EQ(r.dx, 50);
            }
            r = MouseRegs{};
            r.ax = function;
            d.interrupt(r);
            EXPECT_EQ(r.bx, 0) << "function " << function << " counts since its last call";
        }
    }
}

TEST(Mouse, AResetForgetsClicks) {
    auto t = make_test_player();
    Player& p = t->player;
    MouseDriver& d = t->machine.mouse;
    d.host_button(0, true);
    d.host_button(0, false);
    ASSERT_EQ(set_video_mode(p, "VGA"), 1);  // resets the driver
    mouse_poll(p);
    EXPECT_EQ(p.mouse.mouse_buttons, 0);
    EXPECT_EQ(d.presses(0), 0);
}

}  // namespace
}  // namespace vorlane
