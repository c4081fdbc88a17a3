// wait_event, pace and the pause command 'P'.
#include "devices/waiting.h"

#include <gtest/gtest.h>

#include "devices/video_modes.h"
#include "support/course_builder.h"
#include "support/run_command.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// BIOS key words: scan code in the high byte, character in the low byte. The low bytes 27, 19 and
// 13 are what the tests later see as results or in last_key.
constexpr uint16_t kEscape = 0x011B, kCtrlS = 0x1F13, kEnter = 0x1C0D;

struct Waiting : ::testing::Test {
    // Must stay the first member: p and m refer into this object, and members are initialised in
    // the order of their declaration.
    std::unique_ptr<TestPlayer> t = make_test_player();
    Player& p = t->player;
    Machine& m = t->machine;
    void SetUp() override { ASSERT_EQ(set_video_mode(p, "VGA"), 1); }
    void at(uint64_t ms, std::function<void(Machine&)> f) { t->host.at(ms, std::move(f)); }
    void button_at(uint64_t ms, int button, bool down) {
        // Captures by value, because the callback runs long after button_at has returned.
        at(ms, [=](Machine& mm) { mm.mouse.host_button(button, down); });
    }
    int pause(int tenths) {
        t->load_text("P" + base96(tenths));
        return int(run_command(p, 0));
    }
};

// A press gives 0x200 plus the bit of the button, so button 2 gives 0x204. A release gives 0x300
// plus that bit.
TEST_F(Waiting, PressesAndReleasesOfTheClickWait) {
    struct Case {
        int button;
        uint16_t flags;
        bool held;  // button down before the wait
        uint16_t expect;
    } cases[] = {
        {0, 0x10F, false, 0x201},
        {1, 0x10F, false, 0x202},
        {2, 0x10F, false, 0x204},
        {0, 0x15F, true, 0x301},
    };
    for (const Case& c : cases) {
        const uint64_t now = m.clock.now_us() / 1000;
        if (c.held) {
            m.mouse.host_button(c.button, true);
            // Takes the press out first, so that the wait below sees only the release.
            wait_event(p, kWaitPollMouse, std::nullopt);
        }
        button_at(now + 20, c.button, !c.held);
        bool shown = false;
        // Looks at the pointer 10 ms before the button event, while the wait is still running.
        at(now + 10, [&](Machine& mm) { shown = mm.mouse.pointer_visible(); });
        EXPECT_EQ(wait_event(p, c.flags, std::nullopt), c.expect);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(m.mouse.pointer_visible());
        // Lets go of the button and polls once more, so that no event is left for the next row.
        m.mouse.host_button(c.button, false);
        wait_event(p, kWaitPollMouse, std::nullopt);
    }
}

TEST_F(Waiting, MovingWithAButtonHeld) {
    m.mouse.host_button(0, true);
    // This poll uses up the press; the wait below then reports the movement alone, as 0x401.
    EXPECT_EQ(wait_event(p, kWaitPollMouse, std::nullopt), 0x501);
    at(30, [](Machine& mm) { mm.mouse.host_move(100, 100); });
    EXPECT_EQ(wait_event(p, 0x15F, std::nullopt), 0x401);
    EXPECT_EQ(p.mouse.mouse_x, 100);
}

TEST_F(Waiting, KeysEndTheWaitAndCtrlBreakWordsAreDropped) {
    m.bios.push_key(0);
    m.bios.push_key(kEnter);
    // The low byte of kEnter. The zero word in front of it was taken out without ending the wait.
    EXPECT_EQ(wait_event(p, 0x00F, std::nullopt), 13);
    EXPECT_EQ(m.bios.keys_waiting(), 0);
    m.bios.push_key(0x4800);  // cursor up: no character
    EXPECT_EQ(wait_event(p, 0x003, std::nullopt), 256 + 0x48);
    EXPECT_EQ(m.bios.keys_waiting(), 1);  // without 0x004 the key stays
}

TEST_F(Waiting, NothingToWaitForReturnsAtOnce) {
    const uint64_t before = m.clock.now_us();
    EXPECT_EQ(wait_event(p, 0x100, std::nullopt), 0);
    EXPECT_EQ(m.clock.now_us(), before);
    // The pointer counter still stands at hidden, so the wait did not show it even briefly.
    EXPECT_EQ(m.mouse.show_count(), -1);
}

TEST_F(Waiting, PaceWaitsOnlyAboveFiveMilliseconds) {
    uint64_t before = m.clock.now_us();
    pace(p, 5);
    pace(p, -100);
    EXPECT_EQ(m.clock.now_us(), before);
    m.bios.push_key(kEnter);
    pace(p, 6);  // a plain wait: keys do not end it
    EXPECT_GE(m.clock.now_us() - before, 6000u);
    EXPECT_EQ(m.bios.keys_waiting(), 1);
}

TEST_F(Waiting, PauseEndsByKeyClickOrTime) {
    // Time: 5 seconds.
    uint64_t start = m.clock.now_us();
    EXPECT_EQ(pause(50), 1);
    // 50 tenths are 5,000,000 microseconds; the upper bound leaves 100 ms of slack.
    EXPECT_GE(m.clock.now_us() - start, 5000000u);
    EXPECT_LT(m.clock.now_us() - start, 5100000u);

    // Escape sets last_key; Ctrl+S stops.
    uint64_t now = m.clock.now_us() / 1000;
    t->host.key_at(now + 100, kEscape);
    EXPECT_EQ(pause(50), 1);
    EXPECT_EQ(p.interp.last_key, 27);
    // Still counted from the old now: the first pause ended near now + 100, so this time lies
    // ahead.
    t->host.key_at(now + 200, kCtrlS);
    EXPECT_EQ(pause(50), 0);
    EXPECT_EQ(p.interp.last_key, 19);

    // A click ends it without touching last_key.
    now = m.clock.now_us() / 1000;
    button_at(now + 100, 0, true);
    start = m.clock.now_us();
    EXPECT_EQ(pause(50), 1);
    EXPECT_LT(m.clock.now_us() - start, 1000000u);
    EXPECT_EQ(p.interp.last_key, 19);
}

TEST_F(Waiting, PauseOfZeroTakesAWaitingKeyOrReturnsAtOnce) {
    m.bios.push_key(kEscape);
    EXPECT_EQ(pause(0), 1);
    EXPECT_EQ(p.interp.last_key, 27);
    // Cleared so that the 27 from above cannot pass for a new key.
    p.interp.last_key = 0;
    const uint64_t before = m.clock.now_us();
    EXPECT_EQ(pause(0), 1);
    EXPECT_EQ(p.interp.last_key, 0);
    EXPECT_LT(m.clock.now_us() - before, 10000u);
}

}  // namespace
}  // namespace vorlane
