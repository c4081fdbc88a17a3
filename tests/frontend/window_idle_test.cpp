#include "frontend/window_idle.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace vorlane {
namespace {

constexpr IdleSleep kNo = IdleSleep::No;
constexpr IdleSleep kStep = IdleSleep::UntilClockStep;
constexpr IdleSleep kInput = IdleSleep::UntilInput;

TEST(WindowIdle, WaitLoopSleepsAfterTheSpin) {
    IdlePacer pacer;
    EXPECT_EQ(pacer.may_sleep(PollKind::Keyboard, 0, true), kNo);
    EXPECT_EQ(pacer.may_sleep(PollKind::Mouse, 10, false), kNo);
    EXPECT_EQ(pacer.may_sleep(PollKind::Clock, 999, false), kNo) << "still spinning";
    EXPECT_EQ(pacer.may_sleep(PollKind::Clock, 1000, false), kStep);
    EXPECT_EQ(pacer.may_sleep(PollKind::Keyboard, 1001, false), kStep) << "the same wait goes on";
    EXPECT_EQ(pacer.may_sleep(PollKind::Keyboard, 1002, true), kNo) << "a key arrived";
    EXPECT_EQ(pacer.may_sleep(PollKind::Clock, 1500, false), kNo) << "a new stretch spins again";
    EXPECT_EQ(pacer.may_sleep(PollKind::Clock, 2002, false), kStep);
}

// Woken at the clock's next step, the wait must read the clock before it sleeps again,
// or a time-out would be seen a step late.
TEST(WindowIdle, EveryClockStepIsReadBeforeSleepingAgain) {
    IdlePacer pacer;
    pacer.may_sleep(PollKind::Clock, 0, true);
    EXPECT_EQ(pacer.may_sleep(PollKind::Clock, 2000, false), kStep);
    const uint64_t step = next_clock_step_us(2000, false);
    EXPECT_EQ(pacer.may_sleep(PollKind::Keyboard, step, false), kNo);
    EXPECT_EQ(pacer.may_sleep(PollKind::Mouse, step + 5, false), kNo);
    EXPECT_EQ(pacer.may_sleep(PollKind::Clock, step + 10, false), kStep);
    EXPECT_EQ(pacer.may_sleep(PollKind::Keyboard, step + 15, false), kStep);

    IdlePacer ms(true);
    ms.may_sleep(PollKind::Clock, 0, true);
    EXPECT_EQ(ms.may_sleep(PollKind::Clock, 1500, false), kStep);
    EXPECT_EQ(ms.may_sleep(PollKind::Mouse, 2000, false), kNo) << "the next millisecond";
}

TEST(WindowIdle, KeyboardPeeksAloneNeverSleep) {
    // A course computing without drawing: the interpreter peeks after every command.
    IdlePacer pacer;
    pacer.may_sleep(PollKind::Keyboard, 0, true);
    for (uint64_t t = 0; t < 100000; t += 100) {
        ASSERT_EQ(pacer.may_sleep(PollKind::Keyboard, t, false), kNo) << t;
    }
}

TEST(WindowIdle, WaitsWithoutTheClockSleepUntilInput) {
    IdlePacer pacer;
    pacer.may_sleep(PollKind::Keyboard, 0, true);
    EXPECT_EQ(pacer.may_sleep(PollKind::KeyWait, 500, false), kNo);
    EXPECT_EQ(pacer.may_sleep(PollKind::KeyWait, 1500, false), kInput);
    EXPECT_EQ(pacer.may_sleep(PollKind::Mouse, 1600, false), kInput) << "a click wait";
}

TEST(WindowIdle, ScreenChangesKeepItAwake) {
    // An animation that draws between its waits never sleeps while drawing.
    IdlePacer pacer;
    for (uint64_t t = 0; t < 20000; t += 500) {
        ASSERT_EQ(pacer.may_sleep(PollKind::Clock, t, true), kNo) << t;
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
        auto ticks = [](uint64_t us) {
            return us * Clock::kPitHz / (Clock::kTickDivisor * 1000000);
        };
        uint64_t ticks_at = ticks(step), ticks_before = ticks(step - 1);
        EXPECT_EQ(ticks_at, ticks_before + 1) << t;
        EXPECT_GT(step, t);
    }
}

}  // namespace
}  // namespace vorlane
