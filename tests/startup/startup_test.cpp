// Messages and alerts, the setup file, start-up and shutdown.
#include <gtest/gtest.h>

#include "devices/shutdown.h"
#include "player/messages.h"
#include "player/paths.h"
#include "startup/setup.h"
#include "startup/setup_file.h"
#include "startup/startup.h"
#include "support/course_builder.h"
#include "support/player_run.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// Indexes count from 0: in table 1001, entry 2 is March and entry 11 December. A number or index
// without a text gives an empty string. Umlauts are single bytes, not UTF-8, so 0x84 must match
// exactly.
TEST(Messages, TableLookups) {
    EXPECT_EQ(message_text(1000, 0), "So");
    EXPECT_EQ(message_text(1001, 2), "Mrz");
    EXPECT_EQ(message_text(1001, 11), "Dez");
    EXPECT_EQ(message_text(65, 2), "");
    EXPECT_EQ(message_text(999, 0), "");
    EXPECT_EQ(message_text(65, 27), "Wenn bereit, eine beliebige Taste bet\x84tigen!");
}

// With two complete bracket groups in front, the second is the text, its "|" line breaks become
// blanks, and the result is 1. If the second group is never closed, the whole string is kept as it
// stands and the result is 0.
TEST(Messages, AlertsLeaveTheirTextLines) {
    auto t = make_test_player();
    Player& p = t->player;
    EXPECT_EQ(raise_alert(p, 7), 1);
    EXPECT_EQ(p.shell.alert_text, "Datei nicht gefunden");
    EXPECT_EQ(raise_alert(p, 3), 1);
    EXPECT_EQ(p.shell.alert_text, "Nicht gen\x81gend Speicher f\x81r Scolarion");
    const struct {
        const char* alert;
        int result;
        const char* text;
    } cases[] = {
        {"[1][a|b|c][OK]", 1, "a b c"},
        {"no brackets", 0, "no brackets"},
        {"[1][only one", 0, "[1][only one"},
        {"[1][][x]", 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(record_alert(p, c.alert), c.result) << c.alert;
        EXPECT_EQ(p.shell.alert_text, c.text);
    }
    // Text without brackets is stored too, but cut to one byte less than kAlertTextBytes.
    EXPECT_EQ(record_alert(p, std::string(300, 'x')), 0);
    EXPECT_EQ(p.shell.alert_text.size(), kAlertTextBytes - 1);
}

// A setup file's text and the values it must give: mouse, memory, mode and, last, the CD-ROM
// entry. Values that a file leaves alone stay at the defaults 2, 0, 14, 0.
struct SetupCase {
    const char* file;
    SetupValues expected;
};

TEST(SetupFile, LinesFeedTheEntriesInOrder) {
    // Comment and blank lines use up no entry: in the first case the mouse line is the third in
    // the file and still fills entry 0. A "#" also ends the useful part of a line, so "Genius
    // Mouse" after it has no effect.
    const SetupCase cases[] = {
        {"# comment\n\nMicrosoft Mouse\nExpanded Memory\nEGA Mode\n", {{2, 1, 12, 0}}},
        {"Hercules Mode\n", {{2, 0, 14, 0}}},  // order, not the name, decides
        {"mouse no\n", {{0, 0, 14, 0}}},       // the name stores what came before
        {"No Mouse\n", {{0, 0, 14, 0}}},
        {"Check Mouse\n", {{-1, 0, 14, 0}}},
        {"Mouse\n", {{0, 0, 14, 0}}},  // only the name: 0
        {"PC Mouse\r\nStandard Memory\r\nCGA Mode\r\nVideo CD-Rom Extension\r\n", {{1, 0, 8, 3}}},
        {"\t IBM\tMouse # Genius Mouse\n", {{1, 0, 14, 0}}},
        {"Genius\n", {{2, 0, 14, 0}}},                      // no name: the default stays
        {"a b c d\ne\nf\ng\nNo Mouse\n", {{2, 0, 14, 0}}},  // a fifth line is not read
    };
    for (const SetupCase& c : cases) {
        auto t = make_test_machine();
        t->write_file("Z:\\SETUP.VRR", c.file);
        SetupValues v = read_setup_file(t->machine.dos, "Z:\\SETUP.VRR");
        for (int i = 0; i < kSetupEntries; ++i)
            EXPECT_EQ(v.value[i], c.expected.value[i]) << c.file << " entry " << i;
    }
}

TEST(SetupFile, LongLineCountsOnceAndMissingFileGivesDefaults) {
    auto t = make_test_machine();
    // "Mouse" starts at offset 302, past the part that is read, so the entry finds no name and
    // keeps its default 2.
    t->write_file("Z:\\SETUP.VRR", "No" + std::string(300, ' ') + "Mouse\nExpanded Memory\n");
    SetupValues v = read_setup_file(t->machine.dos, "Z:\\SETUP.VRR");
    EXPECT_EQ(v.mouse(), 2);   // "Mouse" lay beyond the 255 characters read
    EXPECT_EQ(v.memory(), 1);  // the tail was not taken as the "Memory" line
    // A missing file is no error to the caller; it reads like an empty one.
    SetupValues none = read_setup_file(t->machine.dos, "Z:\\NONE.VRR");
    EXPECT_EQ(none.mouse(), 2);
    EXPECT_EQ(none.mode(), 14);
}

TEST(Setup, DeviceFlagsAndDirectories) {
    auto t = make_test_player();
    Player& p = t->player;
    t->write_file("Z:\\SETUP.VRR", "MouseSystems Mouse\nExpanded Memory\nEGA Mode\n");
    t->make_folder("C:\\VRFONTS");
    // A second player on the same machine, so that setup() starts from an untouched shell. Its
    // program path is set first because the setup file lies in the program's folder.
    Player fresh(t->machine);
    fresh.shell.program_path = "Z:\\VORLANE.EXE";
    setup(fresh, "TXT");
    EXPECT_EQ(fresh.shell.mouse_enabled, 1);
    EXPECT_EQ(fresh.shell.not_ms_mouse, 1);
    EXPECT_EQ(fresh.shell.ems_enabled, 1);
    // A mode entry also admits the lesser mode: EGA allows CGA as well.
    EXPECT_EQ(fresh.shell.mode_allowed, kModeEga | kModeCga);
    EXPECT_EQ(fresh.shell.start_dir, "C:\\");
    EXPECT_EQ(fresh.shell.font_dir, "C:\\VRFONTS\\");
    EXPECT_EQ(fresh.shell.course_mask, "C:\\*.VRC");
    EXPECT_EQ(fresh.shell.picture_mask, "C:\\*.PCX");
    EXPECT_NE(fresh.course.data(), nullptr);
    // Each player must get a course buffer of its own, even when two share one machine.
    EXPECT_NE(fresh.course.data(), p.course.data());
}

// file_part gives the offset where the name starts, after the last backslash or the drive's colon:
// in "C:\A\B.VRC" the B is at offset 5. With neither, it is 0.
TEST(Paths, FilePartAndProgramDirectory) {
    EXPECT_EQ(file_part("C:\\A\\B.VRC"), 5u);
    EXPECT_EQ(file_part("C:B.VRC"), 2u);
    EXPECT_EQ(file_part("B.VRC"), 0u);
    auto t = make_test_player();
    EXPECT_EQ(program_dir_file(t->player, "setup.vrr"), "Z:\\SETUP.VRR");
    // This machine has no such folder, so the change is refused and the current directory stays at
    // the root.
    EXPECT_TRUE(t->machine.dos.change_directory("\\VRFONTS") == false);
    EXPECT_EQ(current_dir(t->player), "C:\\");
}

// A whole run in-process, as the frontend does it.
struct RunResult {
    int code = -1;
    std::string stderr_text;
};

// Builds a new Player for each call, but on the machine passed in, so files written to its drives
// serve several runs.
RunResult run_player(TestMachine& t, std::vector<std::string> args) {
    Player p(t.machine);
    RunResult r;
    r.code = run_to_end(p, args);
    r.stderr_text = t.host.stderr_text();
    return r;
}

// With no course named, the player looks for AUTOEXEC.VRC, as the first case of
// CourseNamesAndOptions shows. This machine has none.
TEST(Startup, MissingCourseEndsWithCodeOneAndTheAlert) {
    auto t = make_test_machine();
    RunResult r = run_player(*t, {"Z:\\VORLANE.EXE"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.stderr_text, "Datei nicht gefunden");
}

// The course is missing here too, yet the memory alert is the one reported.
TEST(Startup, TooLittleMemoryEndsWithTheMemoryAlert) {
    MachineConfig config = test_config();
    config.free_kb = 100;
    auto t = make_test_machine(config);
    RunResult r = run_player(*t, {"Z:\\VORLANE.EXE"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.stderr_text, "Nicht gen\x81gend Speicher f\x81r Scolarion");
}

TEST(Startup, CourseNamesAndOptions) {
    auto t = make_test_machine();
    std::string course = CourseBuilder().mode("TXT").page().line("R").build();
    t->write_file("C:\\AUTOEXEC.VRC", course);
    t->write_file("C:\\KURS.VRC", course);
    t->write_file("C:\\KURS.XYZ", course);
    // "kurs" has no extension and is found as KURS.VRC. An option after the course name does not
    // stop the run, and a name with no matching file ends with code 1.
    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"Z:\\VORLANE.EXE"}, 0},
        {{"Z:\\VORLANE.EXE", "kurs"}, 0},
        {{"Z:\\VORLANE.EXE", "KURS.XYZ"}, 0},
        {{"Z:\\VORLANE.EXE", "-txt", "kurs", "-ega"}, 0},
        {{"Z:\\VORLANE.EXE", "nicht"}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(run_player(*t, c.args).code, c.code) << c.args.back();
}

TEST(Startup, OptionsComeBeforeTheCourse) {
    auto t = make_test_player();
    Player& p = t->player;
    // The result is the index of the first argument that is not an option, here "kurs" at 3. Of
    // several mode options the last wins, so EGA replaces VGA, while "-cga" behind the course is
    // not looked at.
    EXPECT_EQ(read_options(p, {"X", "-vga", "-ega", "kurs", "-cga"}), 3u);
    EXPECT_EQ(p.shell.mode_request, "EGA");
    EXPECT_FALSE(p.shell.use_course_mode);
    Player q(t->machine);
    EXPECT_EQ(read_options(q, {"X", "kurs"}), 1u);
    // Without an option the request stays TXT, and the course's own mode is to be used.
    EXPECT_EQ(q.shell.mode_request, "TXT");
    EXPECT_TRUE(q.shell.use_course_mode);
}

TEST(Startup, TitleLastsThreeAndAHalfSecondsWhateverTheKeys) {
    auto t = make_test_player();
    // The key arrives while the title is showing. It must neither shorten the title nor be
    // swallowed: it is still waiting at the end.
    t->host.key_at(10, 0x011B);
    show_title(t->player);
    EXPECT_GE(t->machine.clock.now_us(), 3500000u);
    // The clock counts microseconds, so the title may overrun its 3.5 seconds by less than 60 ms.
    EXPECT_LT(t->machine.clock.now_us(), 3500000u + 60000u);
    EXPECT_EQ(t->machine.bios.keys_waiting(), 1);
}

TEST(Shutdown, WritesTheLastAlertOnlyForFailures) {
    const struct {
        int code;
        const char* expected;
    } cases[] = {{0, ""}, {1, "Datei nicht gefunden"}};
    for (const auto& c : cases) {
        auto t = make_test_player();
        Player& p = t->player;
        // Two alerts are raised so that the test can tell the last from the first: only the text
        // of alert 7 may appear, and with code 0 neither does.
        raise_alert(p, 3);
        raise_alert(p, 7);
        // shutdown leaves by throwing PlayerExit. Catching it here keeps the player alive, so its
        // released memory can be checked afterwards.
        EXPECT_EQ(exit_code_of([&] { shutdown(p, c.code); }), c.code);
        EXPECT_EQ(t->host.stderr_text(), c.expected);
        EXPECT_EQ(p.shell.scratch_segment, 0);
        EXPECT_EQ(p.shell.font_arena_segment, 0);
        EXPECT_EQ(p.course.data(), nullptr);
        // A kilobyte is 64 paragraphs of 16 bytes. The largest free block must be the whole heap
        // less one paragraph, for example (6400 - 1) * 16 = 102384 bytes at 100 KB, so a block
        // left allocated would fail the test.
        EXPECT_EQ(t->machine.heap.largest_free_bytes(), (t->machine.config.free_kb * 64 - 1) * 16);
    }
}

}  // namespace
}  // namespace vorlane
