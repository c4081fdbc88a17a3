// Host options and input scripts.
#include <gtest/gtest.h>

#include "frontend/input_script.h"
#include "frontend/options.h"

namespace vorlane {
namespace {

TEST(Options, ValuesInBothFormsAndPlayerArguments) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse_options({"--headless", "--free-kb=300", "-ega", "--clock", "ms", "--mount",
                               "d=/tmp", "--adapter=hercules", "--mouse", "iret", "--ems=none",
                               "--time-limit", "5000", "--date=1999-12-31T23:59:58", "KURS"},
                              o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.machine.free_kb, 300u);
    EXPECT_EQ(o.machine.clock, ClockKind::Millisecond);
    ASSERT_EQ(o.mounts.size(), 1u);
    EXPECT_EQ(o.mounts[0].drive, 'D');
    EXPECT_EQ(o.machine.adapter, AdapterKind::Hercules);
    EXPECT_EQ(o.machine.mouse, DriverPresence::IretVector);
    EXPECT_EQ(o.machine.ems, DriverPresence::NullVector);
    EXPECT_EQ(o.time_limit_ms, 5000u);
    EXPECT_EQ(o.machine.start_epoch_seconds, 946684798);
    EXPECT_EQ(o.player_args, (std::vector<std::string>{"-ega", "KURS"}));
}

TEST(Options, BadOptionsGiveOneLine) {
    const std::vector<std::string> bad[] = {
        {"--nonsense"},
        {"--free-kb=0"},
        {"--free-kb", "601"},
        {"--free-kb"},
        {"--headless=yes"},
        {"--clock=seconds"},
        {"--adapter=mda"},
        {"--mount=C"},
        {"--mount", "1=/tmp"},
        {"--date=1999-02-30T00:00:00"},
        {"--date=1979-12-31T00:00:00"},
        {"--date=2000-01-01 00:00:00"},
        {"--scale=9"},
        {"--time-limit=-5"},
        {"--ems-pages=2049"},
    };
    for (const auto& args : bad) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse_options(args, o, error)) << args[0];
        EXPECT_EQ(error.rfind("vorlane: ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(InputScript, KeyNames) {
    const struct {
        const char* name;
        uint16_t word;
    } cases[] = {
        {"Enter", 0x1C0D},  {"esc", 0x011B},   {"F1", 0x3B00},       {"a", 0x1E61},
        {"'A'", 0x1E41},    {"\"?\"", 0x353F}, {"Ctrl+S", 0x1F13},   {"Alt+X", 0x2D00},
        {"0x4800", 0x4800}, {"Ctrl+Break", 0}, {"\xC3\xBC", 0x0081},
    };
    for (const auto& c : cases) {
        uint16_t w = 0xFFFF;
        EXPECT_TRUE(key_word(c.name, w)) << c.name;
        EXPECT_EQ(w, c.word) << c.name;
    }
    uint16_t w;
    EXPECT_FALSE(key_word("Hyper", w));
    EXPECT_FALSE(key_word("0x12345", w));
}

TEST(InputScript, EventsAndTimes) {
    std::vector<InputEvent> e;
    std::string error;
    ASSERT_TRUE(
        parse_input_script("# start\n"
                           "100 key Enter\n"
                           "+50 type \"a#\"   # typed\n"
                           "400 click left 10 20\n"
                           "500 screenshot out.png\n",
                           "in.txt", e, error))
        << error;
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].at_ms, 100u);
    EXPECT_EQ(e[1].at_ms, 150u);
    EXPECT_EQ(e[2].at_ms, 151u);
    EXPECT_EQ(e[2].key & 0xFF, '#');
    EXPECT_EQ(e[3].kind, InputKind::Mouse);
    EXPECT_EQ(e[4].kind, InputKind::Press);
    EXPECT_EQ(e[5].kind, InputKind::Release);
    EXPECT_EQ(e[5].at_ms, 500u);
    EXPECT_EQ(e[6].file, "out.png");
}

// The plain form: one command a line, "wait MS" letting time pass in between.
TEST(InputScript, PlainCommandsAfterWaits) {
    std::vector<InputEvent> e;
    std::string error;
    ASSERT_TRUE(
        parse_input_script("# a course's answers\n"
                           "\n"
                           "wait 4000\n"
                           "key Enter\n"
                           "key Esc\n"
                           "wait 250\n"
                           "text Gr\xC3\xBC\xC3\x9F #1\n"
                           "click 10 20\n"
                           "key Ctrl+S\n"
                           "click 30 40 right\n"
                           "screenshot end.png\n",
                           "in.txt", e, error))
        << error;
    struct Want {
        uint64_t at;
        InputKind kind;
        uint16_t key;
    } want[] = {
        {4000, InputKind::Key, 0x1C0D},   {4000, InputKind::Key, 0x011B},
        {4250, InputKind::Key, 0x2247},   {4251, InputKind::Key, 0x1372},
        {4252, InputKind::Key, 0x0081},   {4253, InputKind::Key, 0x00E1},
        {4254, InputKind::Key, 0x3920},   {4255, InputKind::Key, 0x0423},
        {4256, InputKind::Key, 0x0231},   {4250, InputKind::Mouse, 0},
        {4250, InputKind::Press, 0},      {4350, InputKind::Release, 0},
        {4350, InputKind::Key, 0x1F13},   {4350, InputKind::Mouse, 0},
        {4350, InputKind::Press, 0},      {4450, InputKind::Release, 0},
        {4450, InputKind::Screenshot, 0},
    };
    ASSERT_EQ(e.size(), std::size(want));
    for (size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].at_ms, want[i].at) << i;
        EXPECT_EQ(e[i].kind, want[i].kind) << i;
        if (want[i].kind == InputKind::Key) {
            EXPECT_EQ(e[i].key, want[i].key) << i;
        }
    }
    EXPECT_EQ(e[9].x, 10);
    EXPECT_EQ(e[9].y, 20);
    EXPECT_EQ(e[10].button, 0);  // left unless named
    EXPECT_EQ(e[14].button, 1);
    EXPECT_EQ(e[16].file, "end.png");
}

TEST(InputScript, ErrorsNameTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"10 jump\n", "vorlane: s:1: unknown command 'jump'"},
        {"\nx key a\n", "vorlane: s:2: unknown command 'x'"},
        {"wait\n", "vorlane: s:1: wait needs milliseconds"},
        {"# c\nwait -5\n", "vorlane: s:2: wait needs milliseconds"},
        {"key\n", "vorlane: s:1: unknown key ''"},
        {"click 5\n", "vorlane: s:1: click needs X Y [left|right|middle]"},
        {"click 5 6 thumb\n", "vorlane: s:1: click needs X Y [left|right|middle]"},
        {"text \xE2\x82\xAC\n", "vorlane: s:1: text: a character that code page 437 lacks"},
        {"5 key Hyper\n", "vorlane: s:1: unknown key 'Hyper'"},
        {"5 mouse 1\n", "vorlane: s:1: mouse needs X Y"},
        {"5 press thumb\n", "vorlane: s:1: press needs left, right or middle"},
        {"5 type abc\n", "vorlane: s:1: type needs a text in quotes"},
        {"5\n", "vorlane: s:1: an event needs a command after its time"},
    };
    for (const auto& c : cases) {
        std::vector<InputEvent> e;
        std::string error;
        EXPECT_FALSE(parse_input_script(c.text, "s", e, error));
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace vorlane
