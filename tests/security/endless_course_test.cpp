// A course that loops forever without waiting for anything: a headless run still ends
// at its time limit, and Ctrl+S still stops it while it runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/virtual_host.h"
#include "player/player.h"
#include "startup/startup.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

constexpr uint16_t kCtrlS = 0x1F13;

// A page whose two command lines jump back to the first one, forever: a label, and a
// 'G' to that label. Nothing in it reads the clock or waits.
const char kLoop[] = "@MS3.02\n\n\n VGA\n  3@h\nLX\nG>     X\n  1\n";

struct Outcome {
    std::optional<int> exit_code;  // the player ended by itself
    bool time_limit = false;
    uint64_t at_ms = 0;
};

Outcome run(std::optional<uint64_t> ctrl_s_at_ms) {
    auto t = make_test_machine();
    t->write_file("C:\\IMMER.VRC", kLoop);
    t->host.set_time_limit_ms(kTitleMs + 20000);
    if (ctrl_s_at_ms) t->host.key_at(*ctrl_s_at_ms, kCtrlS);
    Player p(t->machine);
    Outcome o;
    try {
        player_main(p, {"Z:\\VORLANE.EXE", "IMMER.VRC"});
    } catch (const PlayerExit& e) {
        o.exit_code = e.code;
    } catch (const TimeLimitReached&) {
        o.time_limit = true;
    }
    o.at_ms = t->machine.clock.now_us() / 1000;
    return o;
}

TEST(EndlessCourse, EndsAtTheTimeLimit) {
    const Outcome o = run(std::nullopt);
    EXPECT_TRUE(o.time_limit);
    EXPECT_FALSE(o.exit_code.has_value());
    EXPECT_EQ(o.at_ms, kTitleMs + 20000);
}

TEST(EndlessCourse, CtrlSStopsItWhileItRuns) {
    const uint64_t key_at = kTitleMs + 5000;
    const Outcome o = run(key_at);
    ASSERT_TRUE(o.exit_code.has_value()) << "ran on to the time limit";
    EXPECT_EQ(*o.exit_code, 0);
    EXPECT_GE(o.at_ms, key_at);
    EXPECT_LT(o.at_ms, key_at + 100);
}

}  // namespace
}  // namespace vorlane
