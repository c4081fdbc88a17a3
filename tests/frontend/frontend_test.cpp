// Host options and input scripts.
#include <gtest/gtest.h>

#include <cstdio>

#include "frontend/input_script.h"
#include "frontend/options.h"

namespace vorlane {
namespace {

TEST(Options, ValuesInBothFormsAndPlayerArguments) {
    HostOptions o;
    std::string error;
    // A value may follow "=" or be the next argument. Words with a single dash, such as -ega, and
    // plain words are passed on to the player in their order.
    ASSERT_TRUE(parse_options({"--headless", "--free-kb=300", "-ega", "--clock", "ms", "--mount",
                               "d=/tmp", "--adapter=hercules", "--mouse", "iret", "--ems=none",
                               "--time-limit", "5000", "--date=1999-12-31T23:59:58", "KURS"},
                              o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.machine.free_kb, 300u);
    EXPECT_EQ(o.machine.clock, ClockKind::Millisecond);
    ASSERT_EQ(o.mounts.size(), 1u);
    // The drive letter was given as a small d and is stored as a capital.
    EXPECT_EQ(o.mounts[0].drive, 'D');
    EXPECT_EQ(o.machine.adapter, AdapterKind::Hercules);
    EXPECT_EQ(o.machine.mouse, DriverPresence::IretVector);
    EXPECT_EQ(o.machine.ems, DriverPresence::NullVector);
    EXPECT_EQ(o.time_limit_ms, 5000u);
    // The date is taken as UTC, whatever the host's time zone: 2000-01-01T00:00:00 is 946684800,
    // and this is two seconds before it.
    EXPECT_EQ(o.machine.start_epoch_seconds, 946684798);
    EXPECT_EQ(o.player_args, (std::vector<std::string>{"-ega", "KURS"}));
}

TEST(Options, BadOptionsGiveOneLine) {
    // The rows cover unknown options, a missing value, a value given to a switch, and numbers just
    // past a limit (601 where 600 is the most, 2049 where 2048 is). The dates fail for a day
    // February lacks, a year before 1980, where DOS dates begin, and a blank in place of the T.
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
        // rfind with position 0 can match at the very start alone, so this checks the prefix.
        EXPECT_EQ(error.rfind("vorlane: ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// A bad value's message says what the option takes.
TEST(Options, ValueErrorsGiveTheRange) {
    // The messages are compared whole, so a change to a range or to the wording of an option's
    // values has to be made here too.
    const struct {
        std::string arg, message;
    } cases[] = {
        {"--scale=9", "vorlane: bad value for --scale: '9' (N, 1-8)"},
        {"--free-kb=0", "vorlane: bad value for --free-kb: '0' (N, 1-600)"},
        {"--ems-pages=4096", "vorlane: bad value for --ems-pages: '4096' (N, 0-2048)"},
        {"--time-limit=0", "vorlane: bad value for --time-limit: '0' (MS, 1 or more)"},
        {"--adapter=mda", "vorlane: bad value for --adapter: 'mda' (vga|ega|cga|hercules|none)"},
        // A misspelt option is told its likely meaning; a made-up one is not.
        {"--screenshoot", "vorlane: unknown option --screenshoot; did you mean --screenshot? "
                          "(see --help)"},
        {"--fulscreen", "vorlane: unknown option --fulscreen; did you mean --fullscreen? "
                        "(see --help)"},
        {"--haedless", "vorlane: unknown option --haedless; did you mean --headless? (see --help)"},
        {"--frobnicate", "vorlane: unknown option --frobnicate (see --help)"},
        {"--x", "vorlane: unknown option --x (see --help)"},
    };
    for (const auto& c : cases) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse_options({c.arg}, o, error));
        EXPECT_EQ(error, c.message);
    }
    // -h is the help, not a video mode for the player.
    HostOptions o;
    std::string error;
    // Unlike -ega above, -h is used up here and does not reach the player's arguments.
    ASSERT_TRUE(parse_options({"-h", "KURS"}, o, error));
    EXPECT_TRUE(o.help);
    EXPECT_EQ(o.player_args, std::vector<std::string>{"KURS"});
}

TEST(InputScript, KeyNames) {
    // A key word is what the BIOS keyboard service returns: scan code in the high byte, character
    // in the low one. Enter is 0x1C and 0x0D; F1 and Alt+X have no character, so their low byte is
    // 0. The UTF-8 letter in the last row becomes its code page 437 byte, 0x81, with scan code 0.
    // A hexadecimal name is taken as the word itself.
    const struct {
        const char* name;
        uint16_t word;
    } cases[] = {
        {"Enter", 0x1C0D},  {"esc", 0x011B},   {"F1", 0x3B00},       {"a", 0x1E61},
        {"'A'", 0x1E41},    {"\"?\"", 0x353F}, {"Ctrl+S", 0x1F13},   {"Alt+X", 0x2D00},
        {"0x4800", 0x4800}, {"Ctrl+Break", 0}, {"\xC3\xBC", 0x0081},
    };
    for (const auto& c : cases) {
        // The start value is one no row expects, so that Ctrl+Break, whose word is 0, passes only
        // if key_word really stored it.
        uint16_t w = 0xFFFF;
        EXPECT_TRUE(key_word(c.name, w)) << c.name;
        EXPECT_EQ(w, c.word) << c.name;
    }
    uint16_t w;
    EXPECT_FALSE(key_word("Hyper", w));
    // Five hexadecimal digits do not fit a 16-bit word, and must be refused rather than cut to
    // 0x2345.
    EXPECT_FALSE(key_word("0x12345", w));
}

// Each event as "MS what", so that a table can say what a script means.
std::vector<std::string> described(const std::vector<InputEvent>& events) {
    std::vector<std::string> out;
    for (const InputEvent& e : events) {
        // Four hexadecimal digits and the closing zero need five bytes, so a 16-bit key fits.
        char key[8];
        std::snprintf(key, sizeof key, "%04X", e.key);
        const std::string at = std::to_string(e.at_ms) + " ";
        // Each kind prints just the fields that matter to it. The order of the events is kept, not
        // sorted by time, so the tables below also check the order in which the parser puts them
        // out.
        switch (e.kind) {
            case InputKind::Key:
                out.push_back(at + "key " + key);
                break;
            case InputKind::Mouse:
                out.push_back(at + "mouse " + std::to_string(e.x) + " " + std::to_string(e.y));
                break;
            case InputKind::Press:
            case InputKind::Release:
                out.push_back(at + (e.kind == InputKind::Press ? "press " : "release ") +
                              std::to_string(e.button));
                break;
            case InputKind::Screenshot:
                out.push_back(at + "shot " + e.file);
                break;
        }
    }
    return out;
}

using Events = std::vector<std::string>;

// One language: every command with or without a time, comments anywhere outside
// quotes, and each line after all that the line before it did.
TEST(InputScript, LinesAndTheirMeaning) {
    // Each command moves the time at which the next untimed line starts. A text types one
    // character a millisecond: Otto takes 0 to 3, so Enter comes at 4. A click presses at once and
    // releases 100 ms later, and the next line starts at the release. "+N" counts from that same
    // point: after "1500 text Ab" it is 1502, so "+5" gives 1507.
    const struct {
        const char* script;
        // The recorder's row shows that an absolute time is held against the start of the line
        // before, not its end: Enter at 301 is allowed after a text that began at 300 and runs to
        // 302, and its event follows the one at 302. Buttons are 0 for left, 1 for right and 2 for
        // middle; a click that names none uses the left.
        Events events;
    } cases[] = {
        // Comments after untimed commands, and a wait between them.
        {"# a course's answers\n\nwait 4000   # the title\nkey Enter  # go on\nkey Esc\n",
         {"4000 key 1C0D", "4000 key 011B"}},
        // A key after a text comes after its last character.
        {"text Otto\nkey Enter\n",
         {"0 key 184F", "1 key 1474", "2 key 1474", "3 key 186F", "4 key 1C0D"}},
        {"wait 10\ntext Gr\xC3\xBC\xC3\x9F  # typed\n",
         {"10 key 2247", "11 key 1372", "12 key 0081", "13 key 00E1"}},
        // Timed and untimed lines take the same commands.
        {"1500 text Ab\n+5 type \"c\"\n", {"1500 key 1E41", "1501 key 3062", "1507 key 2E63"}},
        {"100 click left 10 20\n+50 key a\n",
         {"100 mouse 10 20", "100 press 0", "200 release 0", "250 key 1E61"}},
        {"click 10 20\nclick 30 40 right\nclick middle\nkey a\n",
         {"0 mouse 10 20", "0 press 0", "100 release 0", "100 mouse 30 40", "100 press 1",
          "200 release 1", "200 press 2", "300 release 2", "300 key 1E61"}},
        {"50 wait 100\nkey a\n+10 key b\n", {"150 key 1E61", "160 key 3062"}},
        // What the recorder writes: absolute times hold, also inside a text's keys.
        {"100 key '\"'\n200 key 0x1C0D\n300 text \"a b\"\n301 key Enter\n400 mouse 10 20\n"
         "500 press left\n600 release right\n700 screenshot x.png\n800 key Ctrl+X\n"
         "900 key Alt+X\n1000 key \"#\"\n",
         {"100 key 2822", "200 key 1C0D", "300 key 1E61", "301 key 3920", "302 key 3062",
          "301 key 1C0D", "400 mouse 10 20", "500 press 0", "600 release 1", "700 shot x.png",
          "800 key 2D18", "900 key 2D00", "1000 key 0423"}},
        // '#' inside quotes is a character; quotes open only at a word's start and only
        // when they close.
        {"text \"a#\"   # typed\n", {"0 key 1E61", "1 key 0423"}},
        {"text Peter's #1\n",
         {"0 key 1950", "1 key 1265", "2 key 1474", "3 key 1265", "4 key 1372", "5 key 2827",
          "6 key 1F73"}},
        {"key '\nkey \"'\"\nkey '''\nkey \"\"\"\n",
         {"0 key 2827", "0 key 2827", "0 key 2827", "0 key 2822"}},
        {"screenshot \"my shot.png\"\nscreenshot a b.png # the second\n",
         {"0 shot my shot.png", "0 shot a b.png"}},
        {"KEY enter\nClick 719 479\n",
         {"0 key 1C0D", "0 mouse 719 479", "0 press 0", "100 release 0"}},
        {"text \"\"\nkey a\n", {"0 key 1E61"}},
    };
    for (const auto& c : cases) {
        std::vector<InputEvent> e;
        std::string error;
        // The "s" is the script's name, which the parser puts before the line number in its
        // messages.
        EXPECT_TRUE(parse_input_script(c.script, "s", e, error)) << c.script << error;
        EXPECT_EQ(described(e), c.events) << c.script;
    }
}

TEST(InputScript, ErrorsNameTheLineAndWhatWasExpected) {
    // Comment lines and blank lines count, so the line named is the one an editor shows. A "#"
    // that starts a comment leaves its command without an argument: "key #" fails just as "key"
    // does. The screen limits are inclusive, so 719 and 479 pass in the test above. A time may not
    // go back behind the start of the line before it.
    const struct {
        const char* text;
        const char* message;  // the whole message, or its beginning when it ends in "..."
    } cases[] = {
        {"click 5000 5000\n",
         "vorlane: s:1: the point (5000, 5000) is off the screen (X 0-719, "
         "Y 0-479)"},
        {"mouse 10 -1\n", "vorlane: s:1: the point (10, -1) is off the screen ..."},
        {"wait 4000 #\nwait\n", "vorlane: s:2: wait needs milliseconds (0-999999999)"},
        {"# c\nwait -5\n", "vorlane: s:2: wait needs milliseconds (0-999999999)"},
        {"10 jump\n",
         "vorlane: s:1: unknown command 'jump' (wait, key, text, mouse, press, "
         "release, click, screenshot)"},
        {"\nx key a\n", "vorlane: s:2: unknown command 'x' ..."},
        {"key\n", "vorlane: s:1: key needs a key name (a character, Enter, ..."},
        {"key #\n", "vorlane: s:1: key needs a key name ..."},
        {"5 key Hyper\n", "vorlane: s:1: unknown key 'Hyper' (a character, ..."},
        {"key a b\n", "vorlane: s:1: unknown key 'a b' ..."},
        {"click 5\n",
         "vorlane: s:1: click needs [X Y] and a button (left, right, middle), not "
         "'5'"},
        {"click 5 6 thumb\n", "vorlane: s:1: click needs [X Y] and a button ..."},
        {"mouse 1\n", "vorlane: s:1: mouse needs X Y"},
        {"mouse a b\n", "vorlane: s:1: X and Y must be numbers, not 'a b'"},
        {"5 press thumb\n", "vorlane: s:1: press needs left, right or middle"},
        {"release\n", "vorlane: s:1: release needs left, right or middle"},
        {"text\n", "vorlane: s:1: text needs the characters to type, ..."},
        {"text \xE2\x82\xAC\n", "vorlane: s:1: text holds a character that code page 437 ..."},
        {"screenshot # none\n", "vorlane: s:1: screenshot needs a file name"},
        {"5\n", "vorlane: s:1: a time needs a command after it"},
        {"12x key a\n", "vorlane: s:1: bad time '12x' (MS or +MS, 0-999999999)"},
        {"+-5 key a\n", "vorlane: s:1: bad time '+-5' ..."},
        {"1500 key a\n1000 key b\n",
         "vorlane: s:2: time 1000 comes before the line before it (1500)"},
    };
    for (const auto& c : cases) {
        std::vector<InputEvent> e;
        std::string error;
        EXPECT_FALSE(parse_input_script(c.text, "s", e, error)) << c.text;
        std::string want = c.message;
        if (want.size() > 3 && want.substr(want.size() - 3) == "...") {
            // Only the dots are cut off, and a blank before them stays part of the comparison:
            // "unknown command 'x' ..." still requires a blank after the quoted word.
            want.resize(want.size() - 3);
            // substr stops at the end of a short message, so one that is cut off early fails the
            // comparison instead of throwing.
            EXPECT_EQ(error.substr(0, want.size()), want) << c.text;
        } else {
            EXPECT_EQ(error, want) << c.text;
        }
    }
}

}  // namespace
}  // namespace vorlane
