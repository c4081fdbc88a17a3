#include "expr/system_vars.h"

#include <gtest/gtest.h>

#include "expr/evaluator.h"
#include "expr/vars.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

std::unique_ptr<TestPlayer> player_at(const CivilTime& t) {
    MachineConfig config = test_config();
    config.start_epoch_seconds = civil_seconds(t);
    return make_test_player(config);
}

TEST(SystemVars, LookupBySubstringOfTheNameTable) {
    struct Row {
        const char* name;
        int index;
    };
    const Row rows[] = {{"TIME", 0},   {"DAY", 5},    {"DAY$", 17}, {"TIME$", 15}, {"SCR", 11},
                        {"EC", 3},     {"AY", 5},     {"VC$", 18},  {"FRAME", 14}, {"MOUSB", 10},
                        {"time", -1},  {"XYZ", -1},   {"", -1}};
    for (const Row& r : rows) EXPECT_EQ(sysvar_lookup(r.name), r.index) << r.name;
}

// 14:03:09 on Sunday 5 March 1995.
TEST(SystemVars, ClockAndCalendar) {
    auto t = player_at({1995, 3, 5, 14, 3, 9});
    Player& p = t->player;
    struct Row {
        const char* statement;
        double number;
        const char* text;
    };
    const Row rows[] = {
        {"A=TIME", 50589, nullptr},    {"A=HOUR", 14, nullptr},
        {"A=MIN", 3, nullptr},         {"A=SEC", 9, nullptr},
        {"A=MONTH", 3, nullptr},       {"A=DAY", 5, nullptr},
        {"A=DA", 5, nullptr},          {"A=YEAR", 1995, nullptr},
        {"A=FRAME", 0, nullptr},       {"A$=TIME$", 0, "14:03:09"},
        {"A$=DATE$", 0, " 5 Mrz 1995"}, {"A$=DAY$", 0, "So"},
        {"A$=VC$", 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.statement);
        set_string(p.vars, 'A', "old");
        ASSERT_EQ(eval_statement(p, r.statement), 0);
        if (r.text) {
            EXPECT_EQ(var_string(p.vars, 'A'), r.text);
        } else {
            EXPECT_EQ(var_number(p.vars, 'A'), r.number);
        }
    }
}

TEST(SystemVars, OneDigitHourAndTheLastDayOfTheYear) {
    auto t = player_at({1996, 12, 31, 9, 5, 7});  // a Tuesday
    Player& p = t->player;
    ASSERT_EQ(eval_statement(p, "A$=TIME$"), 0);
    EXPECT_EQ(var_string(p.vars, 'A'), " 9:05:07");
    ASSERT_EQ(eval_statement(p, "A$=DATE$+DAY$"), 0);
    EXPECT_EQ(var_string(p.vars, 'A'), "31 Dez 1996Di");
}

TEST(SystemVars, KeysWithoutCharacterCodeReadAsThousandPlusScanCode) {
    auto t = make_test_player();
    Player& p = t->player;
    const struct {
        uint16_t last_key;
        double key;
    } rows[] = {{0, 0}, {27, 27}, {255, 255}, {256 + 59, 1059}, {256 + 72, 1072}};
    for (const auto& r : rows) {
        p.interp.last_key = r.last_key;
        ASSERT_EQ(eval_statement(p, "K=KEY"), 0);
        EXPECT_EQ(var_number(p.vars, 'K'), r.key);
    }
}

TEST(SystemVars, WithoutMouseAndInTextMode) {
    auto t = make_test_player();
    Player& p = t->player;
    p.shell.mouse_enabled = 0;
    ASSERT_EQ(eval_statement(p, "A=MOUSB"), 0);
    EXPECT_EQ(var_number(p.vars, 'A'), -1);
    ASSERT_EQ(eval_statement(p, "A=SCREEN"), 0);
    EXPECT_EQ(var_number(p.vars, 'A'), 0);
}

}  // namespace
}  // namespace vorlane
