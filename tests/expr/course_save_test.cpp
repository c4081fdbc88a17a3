/*
 * Checks that a loaded course is written back to its file with a rebuilt header and its current
 * text. The cases build a course with kurs, bring it into memory directly or through load, call
 * save_course and read the file again. The result depends on the player's state: course_path names
 * the file, course_in_home and course_dir shape the home entry, and the active mode gives the mode
 * line. The failure cases also check that the old file survives and no temporary file stays
 * behind.
 */
#include "expr/course_save.h"

#include <gtest/gtest.h>

#include <string>

#include "media/video_modes.h"
#include "platform/dos.h"
#include "script/handlers.h"
#include "script/loader.h"
#include "script/upgrade.h"
#include "support/course_builder.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

CourseBuilder kurs(std::string_view version, std::string_view home) {
    return CourseBuilder()
        .version(version)
        .home(home)
        .mode("VGA")
        .page("h")
        .line(Cmd('B').at(1, point(10, 20)).at(5, small(3)))
        .line("IA  antwort")
        .page("d")
        .line("H");
}

// Loads a course file the way start-up and 'G' do: load, rewrite, version step.
void load(TestPlayer& t, std::string path) {
    Player& p = t.player;
    ASSERT_GE(load_course(p, path), 0);
    // Taken after loading, because load_course can change path: a request for GEHEIM.VRC comes
    // back as GEHEIM.VRL.
    p.shell.course_path = path;
    upgrade_course(p);
    version_step(p);
}

bool no_leftovers(TestPlayer& t, const char* pattern) {
    FindResult f;
    // Attribute 0 finds ordinary files only; hidden files and folders would not be noticed.
    return !t.machine.dos.find_first(pattern, 0, f);
}

TEST(CourseSave, TheHomeEntryFollowsWhereTheCourseLies) {
    struct Row {
        int in_home;
        const char* course_dir;
        bool version_302;
        const char* entry;
    };
    // In the home, course_dir is cut off the front of the path but its last backslash stays:
    // "C:\KURS\KURS1.VRC" without "C:\KURS" gives "\KURS1.VRC". Outside it, version_302 decides
    // between the whole path and an empty entry.
    const Row rows[] = {
        {1, "C:\\KURS\\", true, "\\KURS1.VRC"},
        {1, "C:\\KURS\\", false, "\\KURS1.VRC"},
        {1, "C:\\", true, "\\KURS\\KURS1.VRC"},
        {1, "C:\\KURSE\\", true, "C:\\KURS\\KURS1.VRC"},  // not a prefix: the whole path
        {1, "c:\\kurs\\", true, "C:\\KURS\\KURS1.VRC"},   // compared exactly
        {0, "C:\\KURS\\", true, "C:\\KURS\\KURS1.VRC"},
        {0, "C:\\KURS\\", false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.entry);
        auto t = make_test_player();
        Player& p = t->player;
        t->make_folder("C:\\KURS");
        t->load_text(kurs("3.02", "").to_buffer());
        p.shell.course_path = "C:\\KURS\\KURS1.VRC";
        p.fonts.course_in_home = int16_t(r.in_home);
        p.fonts.course_dir = r.course_dir;
        p.shell.version_302 = r.version_302;
        ASSERT_EQ(save_course(p), 1);
        const std::string saved = t->read_file("C:\\KURS\\KURS1.VRC");
        // The version line is 7 characters plus CR LF, so the home entry starts at 9.
        ASSERT_EQ(saved.substr(0, 9), "@MS3.02\r\n");
        EXPECT_EQ(saved.substr(9, saved.find("\r\n", 9) - 9), r.entry);
    }
}

TEST(CourseSave, TheFileHoldsTheHeaderAndTheChangedTextWithCrLf) {
    auto t = make_test_player();
    Player& p = t->player;
    t->make_folder("C:\\KURS");
    t->write_file("C:\\KURS\\KURS1.VRC", kurs("3.02", "\\KURS1.VRC").build());
    load(*t, "C:\\KURS\\KURS1.VRC");
    ASSERT_EQ(p.fonts.course_in_home, 1);
    ASSERT_STREQ(current_mode_name(p), "VGA");
    // A typed answer, as the input command writes it into its line.
    const Pos answer = line_at(p, 6) + 4;
    p.course.set(answer, 'J');
    p.course.set(answer + 1, 'A');
    EXPECT_EQ(save_course(p), 1);
    EXPECT_EQ(t->read_file("C:\\KURS\\KURS1.VRC"),
              "@MS3.02\r\n\\KURS1.VRC\r\n\r\n VGA\r\n" + CourseBuilder::header(3) + "h\r\n" +
                  Cmd('B').at(1, point(10, 20)).at(5, small(3)).str() + "\r\nIA  JAtwort\r\n" +
                  CourseBuilder::header(2) + "d\r\nH\r\n" + CourseBuilder::header(1) + "\r\n");
    EXPECT_TRUE(no_leftovers(*t, "C:\\KURS\\*.$$$"));
}

TEST(CourseSave, AnOlderCourseGetsTheCurrentVersionAndTheModeItRunsIn) {
    auto t = make_test_player();
    Player& p = t->player;
    p.shell.start_dir = "C:\\ANDERS\\";  // so the course does not lie in its home
    t->write_file("C:\\ALT.VRC", kurs("3.01", "ignored").build("\r\n"));
    load(*t, "C:\\ALT.VRC");
    ASSERT_EQ(p.fonts.course_in_home, 0);
    // Differs from the VGA in the file, so the saved line shows which of the two is used.
    set_video_mode(p, "EGA");
    ASSERT_EQ(save_course(p), 1);
    const std::string saved = t->read_file("C:\\ALT.VRC");
    // Version, home, empty line and mode take 9 + 2 + 2 + 6 = 19 characters. The old entry
    // "ignored" is gone.
    EXPECT_EQ(saved.substr(0, 19), "@MS3.02\r\n\r\n\r\n EGA\r\n");
}

TEST(CourseSave, AScrambledCourseIsSavedAsPlainTextUnderItsOwnName) {
    auto t = make_test_player();
    Player& p = t->player;
    p.shell.use_course_mode = false;
    const CourseBuilder c = kurs("3.02", "");
    const CivilTime when{1995, 6, 1, 12, 0, 0};
    const DosDateTime stamp = dos_stamp(when);
    t->write_file("C:\\GEHEIM.VRL", scramble(c.build("\n"), stamp.date, stamp.time));
    // The text is scrambled with the file's date and time, so the file must carry exactly this
    // stamp to be readable. It is set after writing the file.
    t->set_modified("C:\\GEHEIM.VRL", when);
    load(*t, "C:\\GEHEIM.VRC");
    ASSERT_EQ(p.shell.course_path, "C:\\GEHEIM.VRL");
    // The comparison starts at the first page, since saving rewrites the four header lines.
    const Pos pages = line_at(p, 4);
    const std::string text(reinterpret_cast<const char*>(p.course.data()) + pages,
                           p.course.text_end - pages);

    ASSERT_EQ(save_course(p), 1);
    EXPECT_FALSE(t->exists("C:\\GEHEIM.VRC"));
    EXPECT_EQ(t->read_file("C:\\GEHEIM.VRL").substr(0, 9), "@MS3.02\r\n");
    // Read back as plain text: the same pages.
    std::string path = "C:\\GEHEIM.VRL";
    // Empties the course, so that the text compared below can only come from the file.
    p.course.text_end = 0;
    ASSERT_GE(load_course(p, path), 0);
    EXPECT_EQ(p.course.text_from(line_at(p, 1)), "\\GEHEIM.VRL");  // it lies in its home
    const Pos again = line_at(p, 4);
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(p.course.data()) + again, p.course.text_end - again),
        text);
}

TEST(CourseSave, AFailedSaveKeepsTheOldFileAndLeavesNoPartialFile) {
    // A course larger than the 16 KB stream buffer, so a full disk shows while lines
    // are still being written.
    CourseBuilder big = kurs("3.02", "");
    // 400 lines of 61 characters plus CR LF make 25,200 bytes, well over the buffer.
    for (int i = 0; i < 400; ++i) big.line("M" + std::string(60, char('a' + i % 26)));
    struct Case {
        const char* what;
        bool big_course;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*fail)(TestFiles&);
    };
    const Case cases[] = {
        {"the disk fills half way", true, [](TestFiles& f) { f.write_budget = 10000; }},
        {"the disk fills at the end", false, [](TestFiles& f) { f.write_budget = 30; }},
        {"closing loses data", false, [](TestFiles& f) { f.fail_close = true; }},
        {"the folder is read-only", false,
         [](TestFiles& f) {
             // Refuses new files only; the old one could still be opened for writing.
             f.refuse_open = [](const std::string&, HostOpen m) {
                 return m == HostOpen::Create || m == HostOpen::CreateNew;
             };
         }},
        {"the course file is read-only", false,
         [](TestFiles& f) {
             // The opposite case: a new file can be created, but the old one is protected and must
             // not be replaced by it.
             f.refuse_open = [](const std::string&, HostOpen m) { return m == HostOpen::Write; };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = make_test_player();
        Player& p = t->player;
        const std::string old = "@MS3.02\r\n\r\n\r\n VGA\r\n  1@\r\n";
        t->write_file("C:\\KURS1.VRC", old);
        t->load_text((c.big_course ? big : kurs("3.02", "")).to_buffer());
        p.shell.course_path = "C:\\KURS1.VRC";
        // Armed only now, because writing the old file above has to succeed.
        c.fail(t->files);
        EXPECT_EQ(save_course(p), 0);
        // The fault is still active here: the command returns 1 where save_course returned 0.
        t->load_text("dS\n");
        EXPECT_EQ(cmd_data(p, 0), 1);  // the course goes on
        // Lifts the fault before the files are looked at.
        t->files = TestFiles();
        EXPECT_EQ(t->read_file("C:\\KURS1.VRC"), old);
        EXPECT_TRUE(no_leftovers(*t, "C:\\*.$$$"));
        EXPECT_EQ(p.shell.alert_text, "");  // no message
    }
}

TEST(CourseSave, ANewFileNeverTakesSomeoneElsesName) {
    auto t = make_test_player();
    Player& p = t->player;
    // Occupies a name of the kind the failure cases search for. The save must succeed without
    // using or deleting it.
    t->write_file("C:\\VRSAVE0.$$$", "not ours");
    t->load_text(kurs("3.02", "").to_buffer());
    p.shell.course_path = "C:\\KURS1.VRC";
    ASSERT_EQ(save_course(p), 1);
    EXPECT_EQ(t->read_file("C:\\VRSAVE0.$$$"), "not ours");
    EXPECT_EQ(t->read_file("C:\\KURS1.VRC").substr(0, 7), "@MS3.02");
}

}  // namespace
}  // namespace vorlane
