#include "script/loader.h"

#include <gtest/gtest.h>

#include "platform/dos.h"
#include "support/course_builder.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

std::string buffer_text(Player& p) {
    return std::string(reinterpret_cast<const char*>(p.course.data()), p.course.text_end);
}

CourseBuilder small_course() {
    return CourseBuilder().mode("TXT").page().line(Cmd('p').at(1, base96(0))).line("R");
}

// A player that takes the video mode from the options, not from the course.
std::unique_ptr<TestPlayer> player_without_course_mode() {
    auto t = make_test_player();
    t->player.shell.use_course_mode = false;
    return t;
}

// Writes `text` as the DOS file `name` and loads it as the course.
int write_and_load(TestPlayer& t, const std::string& name, const std::string& text) {
    t.write_file(name, text);
    std::string path = name;
    return load_course(t.player, path);
}

TEST(LoadCourse, PlainFileWithCrLfBecomesNulLines) {
    auto t = player_without_course_mode();
    Player& p = t->player;
    CourseBuilder c = small_course();
    t->write_file("C:\\COURSE.VRC", c.build("\r\n"));
    t->write_file("C:\\COURSE.VRL", "never read");
    std::string path = "C:\\COURSE.VRC";
    EXPECT_EQ(load_course(p, path), 4);  // page header, two lines, end marker
    EXPECT_EQ(path, "C:\\COURSE.VRC");
    EXPECT_EQ(buffer_text(p), c.to_buffer());
}

TEST(LoadCourse, ScrambledFileOnlyReadsWithItsOwnStamp) {
    auto t = player_without_course_mode();
    Player& p = t->player;
    CourseBuilder c = small_course();
    CivilTime when{1996, 11, 2, 8, 15, 42};
    DosDateTime stamp = dos_stamp(when);
    // Carriage returns stay: the scrambled form is read without translation.
    t->write_file("C:\\COURSE.VRL", scramble(c.build("\r\n"), stamp.date, stamp.time));
    t->set_modified("C:\\COURSE.VRL", when);
    std::string path = "C:\\COURSE.VRC";
    EXPECT_EQ(load_course(p, path), 4);
    EXPECT_EQ(path, "C:\\COURSE.VRL");
    EXPECT_EQ(p.course.text_from(0), "@MS3.02\r");

    // The first byte goes with the low byte of the date.
    t->set_modified("C:\\COURSE.VRL", CivilTime{1996, 11, 3, 8, 15, 42});
    path = "C:\\COURSE.VRC";
    EXPECT_EQ(load_course(p, path), kLoadMissing);
}

// A ".VRL" named with its extension (as a double-click or a course line names it):
// read scrambled unless it begins with '@'. What played before plays the same.
TEST(LoadCourse, ScrambledFileNamedByItsOwnName) {
    const CivilTime when{1996, 11, 2, 8, 15, 42};
    const DosDateTime stamp = dos_stamp(when);
    const std::string text = small_course().build("\r\n");
    const std::string scrambled = scramble(text, stamp.date, stamp.time);
    const struct {
        const char* file;  // on drive C:, with the bytes below and the stamp `when`
        bool scrambled_bytes;
        const char* asked;  // the path given to the loader
        int result;
        const char* first_line;  // of the text loaded
    } cases[] = {
        {"C:\\KURS.VRL", true, "C:\\KURS.VRL", 4, "@MS3.02\r"},
        {"C:\\KURS.VRL", true, "c:\\kurs.vrl", 4, "@MS3.02\r"},
        {"C:\\KURS.VRL", true, "C:\\KURS.vRl", 4, "@MS3.02\r"},
        {"C:\\KURS.VRL", true, "C:\\KURS", 4, "@MS3.02\r"},  // the ".VRL" beside the ".VRC"
        {"C:\\KURS.VRL", false, "C:\\KURS.VRL", 4, "@MS3.02"},  // plain, as before
        {"C:\\KURS.VRC", true, "C:\\KURS.VRC", kLoadMissing, ""},  // only ".VRL" names
        {"C:\\KURS.TXT", true, "C:\\KURS.TXT", kLoadMissing, ""},
        {"C:\\KURS.VRL", false, "C:\\KURS", kLoadMissing, ""},  // plain beside: scrambled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " as " + c.asked);
        auto t = player_without_course_mode();
        Player& p = t->player;
        t->write_file(c.file, c.scrambled_bytes ? scrambled : text);
        t->set_modified(c.file, when);
        std::string path = c.asked;
        EXPECT_EQ(load_course(p, path), c.result);
        if (c.result >= 0) {
            EXPECT_EQ(p.course.text_from(0), c.first_line);
        }
        // The tools' loader reads a file that opens the same way, and tells how.
        if (std::string(c.asked).find('.') != std::string::npos) {
            bool read_scrambled = false;
            EXPECT_EQ(load_course_file(p, c.asked, read_scrambled), c.result);
            EXPECT_EQ(read_scrambled, c.scrambled_bytes && c.result >= 0);
        }
    }

    // With a stamp that does not fit, the named file is missing and the text stays.
    auto t = player_without_course_mode();
    ASSERT_EQ(write_and_load(*t, "C:\\GOOD.VRC", small_course().build()), 4);
    const std::string before = buffer_text(t->player);
    t->write_file("C:\\MOVED.VRL", scrambled);
    t->set_modified("C:\\MOVED.VRL", CivilTime{1996, 11, 3, 8, 15, 42});
    std::string path = "C:\\MOVED.VRL";
    EXPECT_EQ(load_course(t->player, path), kLoadMissing);
    EXPECT_EQ(path, "C:\\MOVED.VRL");
    EXPECT_EQ(buffer_text(t->player), before);
}

TEST(LoadCourse, FailuresLeaveThePreviousTextAlone) {
    auto t = player_without_course_mode();
    Player& p = t->player;
    ASSERT_EQ(write_and_load(*t, "C:\\GOOD.VRC", small_course().build()), 4);
    std::string path;
    std::string before = buffer_text(p);

    t->write_file("C:\\EMPTY.VRC", "");
    t->write_file("C:\\NOTAT.VRC", "#MS3.02\n");
    std::string big = "@" + std::string(70000, 'x') + "\n";
    t->write_file("C:\\BIG.VRC", big);
    for (const char* name :
         {"C:\\MISSING.VRC", "C:\\EMPTY.VRC", "C:\\NOTAT.VRC", "C:\\BIG.VRC", "C:\\NODOT"}) {
        path = name;
        EXPECT_EQ(load_course(p, path), kLoadMissing) << name;
        EXPECT_EQ(buffer_text(p), before) << name;
    }
    EXPECT_EQ(path, "C:\\NODOT.VRL");
}

TEST(LoadCourse, LongFileThatShrinksWhenReadStillFits) {
    auto t = player_without_course_mode();
    Player& p = t->player;
    std::string text = "@MS3.02\r\n\r\n\r\n TXT\r\n";
    while (text.size() < 66000) text += "  1\r\n";  // CR LF: about 4/5 of it stays
    EXPECT_GT(write_and_load(*t, "C:\\LONG.VRC", text), 0);
    EXPECT_LT(p.course.text_end, CourseText::kCapacity - 1);
}

// The largest text the buffer holds loads, its last NUL just before the buffer's
// own; one byte more is refused and leaves the previous text alone. Measured in
// bytes after reading: CR LF counts one, and a last line without a line end needs
// one more for its NUL.
TEST(LoadCourse, TheLargestTextThatFitsLoadsAndOneByteMoreDoesNot) {
    const uint32_t room = CourseText::kCapacity - 1;
    const struct {
        uint32_t stored;  // bytes of the text in memory, with its last NUL
        const char* line_end;
        bool last_line_end;
        bool scrambled;
        bool loads;
    } cases[] = {
        {room, "\n", true, false, true},     {room + 1, "\n", true, false, false},
        {room, "\n", false, false, true},    {room + 1, "\n", false, false, false},
        {room, "\r\n", true, false, true},   {room + 1, "\r\n", true, false, false},
        {room, "\n", true, true, true},      {room + 1, "\n", true, true, false},
        {room - 1, "\n", true, false, true}, {room - 1, "\n", false, true, true},
    };
    for (const auto& c : cases) {
        auto t = player_without_course_mode();
        Player& p = t->player;
        ASSERT_EQ(write_and_load(*t, "C:\\GOOD.VRC", small_course().build()), 4);
        std::string path;
        const std::string before = buffer_text(p);

        // Header, one long line of x and the end marker, `stored` bytes in memory.
        const std::string end = c.line_end;
        const std::string head = "@MS3.02" + end + end + end + " TXT" + end;
        const std::string tail = "  1" + (c.last_line_end ? end : std::string());
        const uint32_t fixed = 8 + 1 + 1 + 5 + 1 + 4;  // every line but the x, with its NUL
        std::string text = head + std::string(c.stored - fixed, 'x') + end + tail;
        const CivilTime when{1996, 11, 2, 8, 15, 42};
        if (c.scrambled) {
            const DosDateTime stamp = dos_stamp(when);
            t->write_file("C:\\BIG.VRL", scramble(text, stamp.date, stamp.time));
            t->set_modified("C:\\BIG.VRL", when);
        } else {
            t->write_file("C:\\BIG.VRC", text);
        }
        path = "C:\\BIG.VRC";
        const std::string what = std::to_string(c.stored) + (c.scrambled ? " scrambled" : "") +
                                 (c.last_line_end ? "" : " no last line end") +
                                 (end.size() == 2 ? " CR LF" : "");
        if (c.loads) {
            EXPECT_EQ(load_course(p, path), 2) << what;
            EXPECT_EQ(p.course.text_end, c.stored) << what;
            EXPECT_EQ(p.course.text_from(p.course.text_end - 4), "  1") << what;
            EXPECT_EQ(p.course.at(CourseText::kCapacity - 1), 0) << what;
        } else {
            EXPECT_EQ(load_course(p, path), kLoadMissing) << what;
            EXPECT_EQ(buffer_text(p), before) << what;
        }
    }
}

TEST(LoadCourse, LastLineWithoutLineEndIsTerminatedAndOldTextCleared) {
    auto t = player_without_course_mode();
    Player& p = t->player;
    ASSERT_GT(write_and_load(*t, "C:\\A.VRC", small_course().build()), 0);
    EXPECT_EQ(write_and_load(*t, "C:\\B.VRC", "@MS3.02\n\n\n TXT\n  1"), 1);
    EXPECT_EQ(p.course.text_end, 19u);  // with the NUL that ends "  1"
    for (Pos i = p.course.text_end; i < 200; ++i) EXPECT_EQ(p.course.at(i), 0) << i;
}

TEST(LoadCourse, CourseModeOnlyWhenNoOptionWasGiven) {
    auto t = make_test_player();
    Player& p = t->player;
    // "???" names no video mode at all.
    t->write_file("C:\\M.VRC", CourseBuilder().mode("???").page().build());
    std::string path = "C:\\M.VRC";
    EXPECT_EQ(load_course(p, path), kLoadBadMode);
    EXPECT_EQ(p.course.text_from(0), "@MS3.02");  // the text is loaded all the same
    p.shell.use_course_mode = false;
    EXPECT_EQ(load_course(p, path), 2);
}

}  // namespace
}  // namespace vorlane
