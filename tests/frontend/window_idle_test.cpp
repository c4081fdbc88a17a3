#include "frontend/window_idle.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace vorlane {
namespace {

TEST(WindowIdle, WaitLoopSleepsAfterTheSpin) {
    IdlePacer pacer;
    EXPECT_FALSE(pacer.may_sleep(PollKind::Keyboard, 0, true));
    EXPECT_FALSE(pacer.may_sleep(PollKind::Mouse, 10, false));
    EXPECT_FALSE(pacer.may_sleep(PollKind::Clock, 999, false)) << "still spinning";
    EXPECT_TRUE(pacer.may_sleep(PollKind::Clock, 1000, false));
    EXPECT_TRUE(pacer.may_sleep(PollKind::Keyboard, 1001, false)) << "the same wait goes on";
    EXPECT_FALSE(pacer.may_sleep(PollKind::Keyboard, 1002, true)) << "a key arrived";
    EXPECT_FALSE(pacer.may_sleep(PollKind::Clock, 1500, false)) << "a new stretch spins again";
    EXPECT_TRUE(pacer.may_sleep(PollKind::Clock, 2002, false));
}

TEST(WindowIdle, KeyboardPeeksAloneNeverSleep) {
    // A course computing without drawing: the interpreter peeks after every command.
    IdlePacer pacer;
    pacer.may_sleep(PollKind::Keyboard, 0, true);
    for (uint64_t t = 0; t < 100000; t += 100) {
        ASSERT_FALSE(pacer.may_sleep(PollKind::Keyboard, t, false)) << t;
    }
}

TEST(WindowIdle, KeyWaitSleeps) {
    IdlePacer pacer;
    pacer.may_sleep(PollKind::Keyboard, 0, true);
    EXPECT_FALSE(pacer.may_sleep(PollKind::KeyWait, 500, false));
    EXPECT_TRUE(pacer.may_sleep(PollKind::KeyWait, 1500, false));
}

TEST(WindowIdle, ScreenChangesKeepItAwake) {
    // An animation that draws between its waits never sleeps while drawing.
    IdlePacer pacer;
    for (uint64_t t = 0; t < 20000; t += 500) {
        ASSERT_FALSE(pacer.may_sleep(PollKind::Clock, t, true)) << t;
    }
}

TEST(WindowIdle, NextClockStep) {
    EXPECT_EQ(next_clock_step_us(0, true), 1000u);
    EXPECT_EQ(next_clock_step_us(1999, true), 2000u);
    EXPECT_EQ(next_clock_step_us(2000, true), 3000u);
    // Ticks start at 0, 54925.4.. us, 109850.8.. us (rounded up).
    EXPECT_EQ(next_clock_step_us(0, false), 54926u);
    EXPECT_EQ(next_clock_step_us(54925, false), 54926u);
    EXPECT_EQ(next_clock_step_us(54926, false), 109851u);
    // The step found is where the tick count really changes.
    for (uint64_t t : {0ull, 12345ull, 54926ull, 3600000000ull}) {
        uint64_t step = next_clock_step_us(t, false);
        auto ticks = [](uint64_t us) { return us * Clock::kPitHz / (Clock::kTickDivisor * 1000000); };
        uint64_t ticks_at = ticks(step), ticks_before = ticks(step - 1);
        EXPECT_EQ(ticks_at, ticks_before + 1) << t;
        EXPECT_GT(step, t);
    }
}

}  // namespace
}  // namespace vorlane
