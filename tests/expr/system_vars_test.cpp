/*
 * Reads system variables the way a course does: assignment statements are evaluated on a test
 * machine whose clock, keys, mouse and video mode are set beforehand, and then the stored variable
 * is looked at. eval_all runs several statements in one go, and player_at fixes the start time.
 * Only the name lookup is called directly, without a player.
 */
#include "expr/system_vars.h"

#include <gtest/gtest.h>

#include "devices/mouse.h"
#include "devices/video_modes.h"
#include "expr/evaluator.h"
#include "expr/vars.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// Evaluates the ':'-separated statements one by one; 0 when all succeed.
int eval_all(Player& p, std::string_view statements) {
    // For "A=1:B=2" the first end is 3; dropping 4 characters takes the ':' along and leaves
    // "B=2". The first statement that fails ends the loop with its code, so later ones are not
    // run.
    for (;;) {
        const size_t end = statement_end(statements);
        if (int r = eval_statement(p, statements.substr(0, end))) return r;
        if (end == statements.size()) return 0;
        statements.remove_prefix(end + 1);
    }
}

std::unique_ptr<TestPlayer> player_at(const CivilTime& t) {
    MachineConfig config = test_config();
    config.start_epoch_seconds = civil_seconds(t);
    return make_test_player(config);
}

// Part of a name is enough, so "AY" finds the same index as "DAY". Case counts, and the empty
// name, though a part of every string, must give -1.
TEST(SystemVars, LookupBySubstringOfTheNameTable) {
    struct Row {
        const char* name;
        int index;
    };
    const Row rows[] = {{"TIME", 0},  {"DAY", 5},  {"DAY$", 17}, {"TIME$", 15}, {"SCR", 11},
                        {"EC", 3},    {"AY", 5},   {"VC$", 18},  {"FRAME", 14}, {"MOUSB", 10},
                        {"time", -1}, {"XYZ", -1}, {"", -1}};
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
    // TIME counts the seconds since midnight: 14 * 3600 + 3 * 60 + 9 = 50589.
    const Row rows[] = {
        {"A=TIME", 50589, nullptr},  {"A=HOUR", 14, nullptr},        {"A=MIN", 3, nullptr},
        {"A=SEC", 9, nullptr},       {"A=MONTH", 3, nullptr},        {"A=DAY", 5, nullptr},
        {"A=DA", 5, nullptr},        {"A=YEAR", 1995, nullptr},      {"A=FRAME", 0, nullptr},
        {"A$=TIME$", 0, "14:03:09"}, {"A$=DATE$", 0, " 5 Mrz 1995"}, {"A$=DAY$", 0, "So"},
        {"A$=VC$", 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.statement);
        // The old content makes the store of the empty VC$ visible; without it an untouched A$
        // could pass too.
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
    // A one-digit hour is padded with a blank, minutes and seconds with a zero.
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
    // From 256 on the value becomes 1000 plus the excess over 256, so 256 + 59 reads as 1059. Up
    // to 255 it is passed through.
    for (const auto& r : rows) {
        p.interp.last_key = r.last_key;
        ASSERT_EQ(eval_statement(p, "K=KEY"), 0);
        EXPECT_EQ(var_number(p.vars, 'K'), r.key);
    }
}

TEST(SystemVars, TextModeWithoutMouse) {
    MachineConfig config = test_config();
    config.mouse = DriverPresence::NullVector;
    auto t = make_test_player(config);
    Player& p = t->player;
    mouse_init(p);
    // Nines go in first, so that the zeros expected below can only come from the statements.
    set_numeric(p.vars, 'B', 9);
    set_numeric(p.vars, 'C', 9);
    ASSERT_EQ(eval_all(p, "A=MOUSB:B=SCREEN:C=FRAME"), 0);
    EXPECT_EQ(var_number(p.vars, 'A'), -1);
    EXPECT_EQ(var_number(p.vars, 'B'), 0);
    EXPECT_EQ(var_number(p.vars, 'C'), 0);
}

TEST(SystemVars, ScreenAndMouseInEveryMode) {
    struct Row {
        AdapterKind adapter;
        const char* mode;
        double screen, max_x, max_y;
    };
    // The largest coordinates are one less than the size, so 640 by 480 pixels give 639 and 479.
    const Row rows[] = {{AdapterKind::Vga, "VGA", 4, 639, 479},
                        {AdapterKind::Ega, "EGA", 3, 639, 349},
                        {AdapterKind::Hercules, "HGC", 2, 719, 347},
                        {AdapterKind::Cga, "CGA", 1, 639, 199}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        MachineConfig config = test_config();
        config.adapter = r.adapter;
        auto t = make_test_player(config);
        Player& p = t->player;
        p.shell.mode_allowed = 0x0F;
        ASSERT_EQ(set_video_mode(p, r.mode), 1);
        t->machine.mouse.host_move(100, 50);
        t->machine.mouse.host_button(0, true);
        ASSERT_EQ(eval_all(p, "A=SCREEN:B=SCRX:C=SCRY:D=MOUSB:E=MOUSX:F=MOUSY"), 0);
        EXPECT_EQ(var_number(p.vars, 'A'), r.screen);
        EXPECT_EQ(var_number(p.vars, 'B'), r.max_x);
        EXPECT_EQ(var_number(p.vars, 'C'), r.max_y);
        EXPECT_EQ(var_number(p.vars, 'D'), 1);  // the left button, polled by the statement
        EXPECT_EQ(var_number(p.vars, 'E'), 100);
        EXPECT_EQ(var_number(p.vars, 'F'), 50);
    }
}

}  // namespace
}  // namespace vorlane
