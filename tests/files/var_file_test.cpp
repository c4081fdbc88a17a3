/*
 * Checks how variables go to and from a text file of 78 lines: 26 numbers, 26 flags and 26
 * strings, in letter order. The tests fill a VarStore, call save_vars or load_vars directly or
 * through a one-line "d" course, and then compare bytes, values, marks, alerts and host files. The
 * mark of a number or flag decides whether a save writes its value or an empty line, and a load
 * sets or clears that mark in turn. Loads mostly start from variables that already hold something,
 * so that whatever a file does not reach can be seen to stay.
 */
#include "files/var_file.h"

#include <gtest/gtest.h>

#include <string>

#include "expr/vars.h"
#include "support/byte_compare.h"
#include "support/run_command.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// The 78 lines of a variable file with CR LF ends; `set` fills chosen lines (1-based).
std::string var_lines(std::initializer_list<std::pair<int, const char*>> set) {
    std::string lines[78];
    for (const auto& [n, text] : set) lines[n - 1] = text;
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// Runs "d" + rest as the only line of the course.
int run_d(TestPlayer& t, const std::string& rest) {
    // Loading the text leaves the variables alone, so a test can set N$ first and then run "PN".
    t.load_text("d" + rest + "\n");
    return int(run_command(t.player, 0));
}

TEST(VarFile, NamesComeFromTheStringOrTheCoursePath) {
    struct Row {
        uint8_t letter;
        const char* n_string;
        const char* course_path;
        const char* name;
    };
    // A letter of 0 stands for a command without one. A string without a '.' gets ".VAR" added,
    // one with its own ending is kept as it is, and an empty string or a letter that is no capital
    // falls back to the course path with its ending replaced.
    const Row rows[] = {
        {0, "", "C:\\KURS\\KURS1.VRC", "C:\\KURS\\KURS1.VAR"},
        {'N', "ERGEBNIS", "C:\\KURS\\KURS1.VRC", "ERGEBNIS.VAR"},
        {'N', "A:\\X.DAT", "C:\\KURS\\KURS1.VRC", "A:\\X.DAT"},
        {'N', "", "C:\\KURS\\KURS1.VRC", "C:\\KURS\\KURS1.VAR"},          // empty N$
        {'M', "ERGEBNIS", "C:\\KURS\\KURS1.VRC", "C:\\KURS\\KURS1.VAR"},  // M$ is empty
        {'n', "ERGEBNIS", "C:\\KURS\\KURS1.VRC", "C:\\KURS\\KURS1.VAR"},  // no capital
        {'1', "ERGEBNIS", "C:\\KURS\\KURS1.VRC", "C:\\KURS\\KURS1.VAR"},
        {0, "", "C:\\KURS.ALT\\KURS1", "C:\\KURS.VAR"},  // the last '.' of the whole path
        {0, "", "C:\\KURS\\KURS1", "C:\\KURS\\KURS1.VAR"},
        {0, "", "C:\\KURS\\KURS1.VRL", "C:\\KURS\\KURS1.VAR"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto t = make_test_player();
        // N$ is filled in the 'M' and 'n' rows too, so a lookup that took the wrong variable would
        // give ERGEBNIS.VAR there.
        set_string(t->player.vars, 'N', r.n_string);
        t->player.shell.course_path = r.course_path;
        EXPECT_EQ(var_file_name(t->player, r.letter), r.name);
    }
}

TEST(VarFile, SaveWritesTheNamedFiles) {
    auto t = make_test_player();
    TempFolder drive_a;
    t->machine.dos.mount('A', drive_a.path());
    t->make_folder("C:\\KURS");
    t->make_folder("C:\\WORK");
    // The current directory differs from the course's folder, which shows what a name is relative
    // to: the course path gives a full name in C:\KURS, a bare N$ lands in C:\WORK.
    ASSERT_TRUE(t->machine.dos.change_directory("C:\\WORK"));
    Player& p = t->player;
    p.shell.course_path = "C:\\KURS\\KURS1.VRC";

    EXPECT_EQ(run_d(*t, "P"), 1);
    EXPECT_TRUE(t->exists("C:\\KURS\\KURS1.VAR"));
    set_string(p.vars, 'N', "ERGEBNIS");
    run_d(*t, "PN");
    EXPECT_TRUE(t->exists("C:\\WORK\\ERGEBNIS.VAR"));  // the current directory
    set_string(p.vars, 'N', "A:\\X.DAT");
    run_d(*t, "PN");
    EXPECT_TRUE(t->exists("A:\\X.DAT"));
    EXPECT_EQ(p.shell.alert_text, "");
}

TEST(VarFile, SavedLinesFollowTheMarks) {
    auto t = make_test_player();
    VarStore& v = t->player.vars;
    set_numeric(v, 'A', 12);
    set_numeric(v, 'B', -0.5);
    set_numeric(v, 'Z', 1.0 / 3);
    v.numeric_vars[2] = 99;  // C holds a value but was never assigned
    set_flag(v, 'a', 1);
    v.flag_vars[1] = 1;     // b likewise
    // A flag is a whole byte and is written as an unsigned number, so 200 must not turn into -56
    // or 1.
    v.flag_vars[25] = 200;  // z as a loaded file can leave it
    v.flag_set[25] = 1;
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "e" would become part of \xE1.
    set_string(v, 'A',
               "Gr\x84\xE1"
               "e");
    set_string(v, 'Z', " x ");
    save_vars(t->player, "C:\\OUT.VAR");
    // Numbers have six decimals, so 1/3 is cut to 0.333333. The blanks around x in Z$ are kept.
    EXPECT_EQ(t->read_file("C:\\OUT.VAR"), var_lines({{1, "12.000000"},
                                                      {2, "-0.500000"},
                                                      {26, "0.333333"},
                                                      {27, "1"},
                                                      {52, "200"},
                                                      {53,
                                                       "Gr\x84\xE1"
                                                       "e"},
                                                      {78, " x "}}));
}

TEST(VarFile, ARoundTripKeepsValuesToSixDecimalsAndTheMarks) {
    auto a = make_test_player();
    VarStore& v = a->player.vars;
    set_numeric(v, 'A', 2.0 / 3);
    // Three binary decimals fit into the six that are written, so this value must come back
    // exactly, while 2/3 comes back as 0.666667.
    set_numeric(v, 'Q', -1234567.125);
    set_flag(v, 'k', 1);
    set_string(v, 'S', "eins zwei");
    save_vars(a->player, "C:\\R.VAR");

    // A second player with its own variables gets only the bytes of the file, so nothing can
    // survive the trip except through them.
    auto b = make_test_player();
    b->write_file("C:\\R.VAR", a->read_file("C:\\R.VAR"));
    VarStore& w = b->player.vars;
    w.numeric_vars[1] = 5;  // B: value kept, mark stays clear
    w.numeric_set[3] = 1;   // D: mark cleared by its empty line
    load_vars(b->player, "C:\\R.VAR");
    EXPECT_DOUBLE_EQ(w.numeric_vars[0], 0.666667);
    EXPECT_EQ(w.numeric_vars[16], -1234567.125);
    EXPECT_EQ(w.numeric_vars[1], 5);
    // Marks are 0 or 1, so a sum of 2 means that both are set; the sum of 0 below means that both
    // are clear.
    EXPECT_EQ(w.numeric_set[0] + w.numeric_set[16], 2);
    EXPECT_EQ(w.numeric_set[1] + w.numeric_set[3], 0);
    EXPECT_EQ(w.flag_vars[10], 1);
    EXPECT_EQ(w.flag_set[10], 1);
    EXPECT_EQ(var_string(w, 'S'), "eins zwei");
}

// Loads `file` into variables that all hold something (A-Z 100, a-z 9, A$-Z$ "old",
// every mark set) and returns them.
VarStore load(const std::string& file) {
    auto t = make_test_player();
    VarStore& v = t->player.vars;
    for (int i = 0; i < 26; ++i) {
        set_numeric(v, uint8_t('A' + i), 100);
        set_flag(v, uint8_t('a' + i), 9);
        set_string(v, uint8_t('A' + i), "old");
    }
    t->write_file("C:\\IN.VAR", file);
    load_vars(t->player, "C:\\IN.VAR");
    EXPECT_EQ(t->player.shell.alert_text, "");
    // v refers into the player, which dies with t at the end of this function; the return type
    // makes this a copy.
    return v;
}

TEST(VarFile, AnEmptyLineClearsTheMarkAndKeepsTheValue) {
    VarStore v = load("\r\n7\r\n");
    EXPECT_EQ(v.numeric_vars[0], 100);
    EXPECT_EQ(v.numeric_set[0], 0);
    EXPECT_EQ(v.numeric_vars[1], 7.0);
    EXPECT_EQ(v.numeric_set[1], 1);
    EXPECT_EQ(v.numeric_vars[2], 100);  // beyond the file
    EXPECT_EQ(v.numeric_set[2], 1);
}

TEST(VarFile, ATenLineFileChangesOnlyAToJ) {
    std::string file;
    for (int i = 1; i <= 10; ++i) file += std::to_string(i) + "\r\n";
    VarStore v = load(file);
    // Line i + 1 holds the number i + 1, so A is 1 and J is 10; K onwards keep the 100 from
    // load().
    for (int i = 0; i < 26; ++i) EXPECT_EQ(v.numeric_vars[size_t(i)], i < 10 ? i + 1 : 100) << i;
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(v.flag_vars[size_t(i)], 9);
        EXPECT_EQ(var_string(v, uint8_t('A' + i)), "old");
    }
}

TEST(VarFile, LineEndsMayBeBareAndTheLastMayBeMissing) {
    std::string file(52, '\n');
    file += "erste\nzweite\r\ndritte";
    VarStore v = load(file);
    EXPECT_EQ(var_string(v, 'A'), "erste");
    EXPECT_EQ(var_string(v, 'B'), "zweite");
    EXPECT_EQ(var_string(v, 'C'), "dritte");
    EXPECT_EQ(var_string(v, 'D'), "old");
    EXPECT_EQ(v.numeric_set[25] + v.flag_set[25], 0);
}

TEST(VarFile, NumbersReadAsAtofAndFlagsAsTheLowByteOfAtoi) {
    struct Row {
        const char* line;
        double number;
        int flag;
    };
    // The flag is the integer part modulo 256: -2.5 gives -2 and so 254, 300 gives 44, 65537 gives
    // 1. The too long number ends in 255, the low byte of the largest integer. Hex and "inf" read
    // as 0, unlike in a C99 atof, so the library's function alone would not pass.
    const Row rows[] = {
        {"7", 7, 7},
        {"-2.5", -2.5, 254},
        {"  3e2x", 300, 3},
        {"abc", 0, 0},
        {"300", 300, 44},
        {"-1", -1, 255},
        {"65537", 65537, 1},
        {"0x1F", 0, 0},
        {"inf", 0, 0},
        {"+12.75", 12.75, 12},
        {"99999999999999999999", 1e20, 255},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        std::string file;
        for (int i = 0; i < 26; ++i) file += std::string(r.line) + "\r\n";
        file += std::string(r.line) + "\r\n";
        VarStore v = load(file);
        EXPECT_EQ(v.numeric_vars[0], r.number);
        EXPECT_EQ(v.numeric_set[0], 1);
        EXPECT_EQ(v.flag_vars[0], r.flag);
        EXPECT_EQ(v.flag_set[0], 1);
    }
}

TEST(VarFile, OverlongLinesAreRefusedOrCutAndTheNextLineIsTheNextVariable) {
    // Number and flag lines may have up to 78 characters. A refused line leaves both value and
    // mark alone, whereas an empty one clears the mark.
    std::string file = "1" + std::string(78, '0') + "\r\n";  // 79 characters: refused
    file += std::string(78, '2') + "\r\n";                   // 78: read
    file += "3\r\n";
    // Empty lines for D to Z, so that the next line is number 27, flag a.
    for (int i = 3; i < 26; ++i) file += "\r\n";
    file += std::string(200, '7') + "\n";  // flag a: refused
    file += "5\n";
    for (int i = 2; i < 26; ++i) file += "\n";
    file += std::string(99, 's') + "\n";
    file += std::string(150, 't') + "\n";  // cut to 99
    file += "u\n";
    VarStore v = load(file);
    EXPECT_EQ(v.numeric_vars[0], 100);
    EXPECT_EQ(v.numeric_set[0], 1);
    EXPECT_DOUBLE_EQ(v.numeric_vars[1], 2.2222222222222222e77);
    EXPECT_EQ(v.numeric_vars[2], 3);
    EXPECT_EQ(v.flag_vars[0], 9);
    EXPECT_EQ(v.flag_vars[1], 5);
    EXPECT_EQ(var_string(v, 'A'), std::string(99, 's'));
    // The 51 characters cut off must be skipped up to the line end; left in the stream they would
    // become C$ and push "u" on to D$.
    EXPECT_EQ(var_string(v, 'B'), std::string(99, 't'));
    EXPECT_EQ(var_string(v, 'C'), "u");
}

TEST(VarFile, JunkChangesOnlyWhatItsLinesReach) {
    // A NUL ends a line's text; Ctrl+Z ends the file.
    std::string file(26, '\n');
    // The length is given because the constructor would otherwise stop at the NUL. The split keeps
    // "\0" and "12" from joining into the octal escape \012, a line feed.
    file += std::string(
        "\0"
        "12\n",
        4);  // flag a: an empty C string
    file += std::string(
        "4\0"
        "9\n",
        4);  // flag b: 4
    for (int i = 2; i < 26; ++i) file += "\n";
    file += std::string("ab\0cd\n", 6);
    // Only the CR right before the LF belongs to the line end, so the first CR stays in B$.
    file += "\xFF\xFE\x01\r\r\n";
    file +=
        "vor\x1A"
        "nach\n";
    VarStore v = load(file);
    EXPECT_EQ(v.flag_set[0], 0);
    EXPECT_EQ(v.flag_vars[0], 9);
    EXPECT_EQ(v.flag_vars[1], 4);
    EXPECT_EQ(var_string(v, 'A'), "ab");
    EXPECT_EQ(var_string(v, 'B'), "\xFF\xFE\x01\r");
    EXPECT_EQ(var_string(v, 'C'), "vor");
    EXPECT_EQ(var_string(v, 'D'), "old");

    // Bytes of every value in every position: nothing breaks, strings stay in bounds.
    std::string noise;
    // A fixed seed gives the same noise in every run. The bytes come from bits 16-23, since the
    // lowest bits of such a generator repeat after a few steps.
    uint32_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1103515245 + 12345;
        noise.push_back(char(x >> 16));
    }
    VarStore w = load(noise);
    for (int i = 0; i < 26; ++i) EXPECT_LE(w.string_vars[size_t(i)].size(), 99u);
}

// Files of unassigned numbers and flags (104 bytes of line ends) and 26 strings that
// together make `size` bytes, so that the file ends right at, before or after a
// stream-buffer edge; every string differs from its neighbours.
std::string strings_file(size_t size, std::vector<std::string>& strings) {
    // 104 bytes of line ends for numbers and flags and 52 for the strings come off first: size 511
    // leaves 355 characters. A size below 156 would wrap around.
    size_t left = size - 52 * 2 - 26 * 2;
    strings.assign(26, std::string());
    for (int i = 0; i < 26; ++i) {
        // Dividing what is left by the strings still to come spreads the remainder: 355 gives 13
        // to the first strings and 14 to later ones, and the last takes the rest. The sum is exact
        // only while no share exceeds kStringLineMax, which the caller asserts through the file
        // size.
        const size_t n = std::min<size_t>(left / size_t(26 - i), kStringLineMax);
        for (size_t k = 0; k < n; ++k) strings[size_t(i)] += char('A' + (i + int(k)) % 26);
        left -= n;
    }
    std::string out(52 * 2, '\0');
    for (size_t i = 0; i < out.size(); i += 2) out[i] = '\r', out[i + 1] = '\n';
    for (const std::string& line : strings) out += line + "\r\n";
    return out;
}

TEST(VarFile, FilesAcrossTheStreamBufferEdgesKeepEveryByte) {
    auto t = make_test_player();
    VarStore& v = t->player.vars;
    for (size_t size : {511, 512, 513, 1023, 1024, 1025, 2047, 2048, 2049}) {
        SCOPED_TRACE(size);
        std::vector<std::string> strings;
        const std::string file = strings_file(size, strings);
        ASSERT_EQ(file.size(), size);
        // Clears the marks as well, so the 52 number and flag lines are saved empty, as
        // strings_file expects them.
        v = VarStore{};
        for (int i = 0; i < 26; ++i) set_string(v, uint8_t('A' + i), strings[size_t(i)]);
        save_vars(t->player, "C:\\EDGE.VAR");
        EXPECT_EQ(first_difference(t->read_file("C:\\EDGE.VAR"), file), std::string::npos);

        v = VarStore{};
        // The load reads the hand-built text instead of the file just saved, so an error in saving
        // cannot hide a matching one in loading.
        t->write_file("C:\\READ.VAR", file);
        load_vars(t->player, "C:\\READ.VAR");
        for (int i = 0; i < 26; ++i) EXPECT_EQ(v.string_vars[size_t(i)].view(), strings[size_t(i)]);
    }
}

TEST(VarFile, AMissingFileRaisesAlertSevenAndChangesNothing) {
    auto t = make_test_player();
    set_numeric(t->player.vars, 'A', 4);
    t->player.shell.course_path = "C:\\KURS1.VRC";
    // The command returns 1 although the file is missing; only the alert tells of the failure.
    EXPECT_EQ(run_d(*t, "G"), 1);
    EXPECT_EQ(t->player.shell.alert_text, "Datei nicht gefunden");
    EXPECT_EQ(t->player.vars.numeric_vars[0], 4);
}

TEST(VarFile, AFileThatCannotBeWrittenRaisesAlertTwelveAndKeepsTheOldOne) {
    const std::string old = var_lines({{1, "1.000000"}});
    struct Case {
        const char* what;
        void (*fail)(TestFiles&);
    };
    // With A = 2 the new file has 164 bytes (10 for the first line, 77 times 2 for the rest), so a
    // budget of 40 runs out in the middle. The read-only case refuses only HostOpen::Write, so
    // creating a new file still works and the save must heed the old file all the same.
    const Case cases[] = {
        {"no file can be created",
         [](TestFiles& f) {
             f.refuse_open = [](const std::string&, HostOpen m) {
                 return m == HostOpen::Create || m == HostOpen::CreateNew;
             };
         }},
        {"the old file is read-only",
         [](TestFiles& f) {
             f.refuse_open = [](const std::string&, HostOpen m) { return m == HostOpen::Write; };
         }},
        {"the disk fills half way", [](TestFiles& f) { f.write_budget = 40; }},
        {"closing loses data", [](TestFiles& f) { f.fail_close = true; }},
        {"the data cannot reach the disk", [](TestFiles& f) { f.fail_sync = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = make_test_player();
        t->write_file("C:\\OLD.VAR", old);
        set_numeric(t->player.vars, 'A', 2);
        c.fail(t->files);
        save_vars(t->player, "C:\\OLD.VAR");
        // The faults start after the old file is written and are lifted before it is read back, so
        // they bear on the save alone.
        t->files = TestFiles();
        EXPECT_EQ(t->player.shell.alert_text, "Kein Dateiname angegeben");
        EXPECT_EQ(t->read_file("C:\\OLD.VAR"), old);
        // No half-written helper file may stay beside the old one.
        EXPECT_EQ(t->host_names("C:\\"), std::vector<std::string>{"OLD.VAR"});
        ASSERT_EQ(t->host.notices().size(), 1u);
        // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
        // reason after it open.
        EXPECT_EQ(t->host.notices()[0].rfind("C:\\OLD.VAR not saved: ", 0), 0u)
            << t->host.notices()[0];
    }
}

}  // namespace
}  // namespace vorlane
