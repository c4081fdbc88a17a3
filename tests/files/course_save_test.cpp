/*
 * Saves courses and compares the files with what the course text, the video mode and the shell
 * fields call for. A course is built with CourseBuilder, brought into the player from a file or
 * directly as text, and written by save_course, which returns 1 or 0. The home entry depends on
 * shell fields, so tests that skip the full load set them by hand. When a disk fault is injected,
 * the old file must survive as the only one in its folder.
 */
#include "files/course_save.h"

#include <gtest/gtest.h>

#include <string>

#include "course/upgrade.h"
#include "devices/video_modes.h"
#include "platform/dos.h"
#include "platform/dos_stream.h"
#include "player/buffers.h"
#include "script/loader.h"
#include "support/byte_compare.h"
#include "support/course_builder.h"
#include "support/run_command.h"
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
    // The path is a variable because load_course may change it, so course_path is taken only after
    // the call. An ASSERT that fails here leaves this helper, not the test that called it.
    Player& p = t.player;
    ASSERT_GE(load_course(p, path), 0);
    p.shell.course_path = path;
    upgrade_course(p.course);
    version_step(p);
}

TEST(CourseSave, TheHomeEntryFollowsWhereTheCourseLies) {
    struct Row {
        int in_home;
        const char* course_dir;
        bool version_302;
        const char* entry;
    };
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
        p.shell.course_in_home = int16_t(r.in_home);
        p.shell.course_dir = r.course_dir;
        p.shell.version_302 = r.version_302;
        ASSERT_EQ(save_course(p), 1);
        const std::string saved = t->read_file("C:\\KURS\\KURS1.VRC");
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
    ASSERT_EQ(p.shell.course_in_home, 1);
    ASSERT_STREQ(current_mode_name(p), "VGA");
    // A typed answer, as the input command writes it into its line.
    const Pos answer = line_at(p, 6) + 4;
    // Four characters past the line start skip "IA" and two blanks; the two letters turn "antwort"
    // into "JAtwort" without changing the length.
    p.course.set(answer, 'J');
    p.course.set(answer + 1, 'A');
    EXPECT_EQ(save_course(p), 1);
    // header() is given the number of lines in the page, its own included: 3 for h, 2 for d, 1 for
    // the closing one.
    EXPECT_EQ(t->read_file("C:\\KURS\\KURS1.VRC"),
              "@MS3.02\r\n\\KURS1.VRC\r\n\r\n VGA\r\n" + CourseBuilder::header(3) + "h\r\n" +
                  Cmd('B').at(1, point(10, 20)).at(5, small(3)).str() + "\r\nIA  JAtwort\r\n" +
                  CourseBuilder::header(2) + "d\r\nH\r\n" + CourseBuilder::header(1) + "\r\n");
    EXPECT_EQ(t->host_names("C:\\KURS"), std::vector<std::string>{"KURS1.VRC"});
}

TEST(CourseSave, AnOlderCourseGetsTheCurrentVersionAndTheModeItRunsIn) {
    auto t = make_test_player();
    Player& p = t->player;
    p.shell.start_dir = "C:\\ANDERS\\";  // so the course does not lie in its home
    t->write_file("C:\\ALT.VRC", kurs("3.01", "ignored").build("\r\n"));
    load(*t, "C:\\ALT.VRC");
    ASSERT_EQ(p.shell.course_in_home, 0);
    set_video_mode(p, "EGA");
    ASSERT_EQ(save_course(p), 1);
    const std::string saved = t->read_file("C:\\ALT.VRC");
    EXPECT_EQ(saved.substr(0, 19), "@MS3.02\r\n\r\n\r\n EGA\r\n");
}

TEST(CourseSave, AScrambledCourseIsSavedAsPlainTextUnderItsOwnName) {
    auto t = make_test_player();
    Player& p = t->player;
    p.shell.use_course_mode = false;
    const CourseBuilder c = kurs("3.02", "");
    const CivilTime when{1995, 6, 1, 12, 0, 0};
    const DosDateTime stamp = dos_stamp(when);
    // Date and time of the file go into the scrambling, so the file must carry this same stamp. It
    // is set after the write, which would otherwise leave a time of its own.
    t->write_file("C:\\GEHEIM.VRL", scramble(c.build("\n"), stamp.date, stamp.time));
    t->set_modified("C:\\GEHEIM.VRL", when);
    load(*t, "C:\\GEHEIM.VRC");
    ASSERT_EQ(p.shell.course_path, "C:\\GEHEIM.VRL");
    // The comparison starts at the first page, since the lines before it, such as the home entry,
    // may be rewritten by the save.
    const Pos pages = line_at(p, 4);
    const std::string text(reinterpret_cast<const char*>(p.course.data()) + pages,
                           p.course.text_end - pages);

    ASSERT_EQ(save_course(p), 1);
    EXPECT_FALSE(t->exists("C:\\GEHEIM.VRC"));
    EXPECT_EQ(t->read_file("C:\\GEHEIM.VRL").substr(0, 9), "@MS3.02\r\n");
    // Read back as plain text: the same pages.
    std::string path = "C:\\GEHEIM.VRL";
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
    // Each line takes 63 bytes in the file (61 and CR LF), so 400 of them make 25200, well over
    // 16384.
    for (int i = 0; i < 400; ++i) big.line("M" + std::string(60, char('a' + i % 26)));
    struct Case {
        const char* what;
        bool big_course;
        void (*fail)(TestFiles&);
    };
    const Case cases[] = {
        {"the disk fills half way", true, [](TestFiles& f) { f.write_budget = 10000; }},
        {"the disk fills at the end", false, [](TestFiles& f) { f.write_budget = 30; }},
        {"closing loses data", false, [](TestFiles& f) { f.fail_close = true; }},
        {"the data cannot reach the disk", false, [](TestFiles& f) { f.fail_sync = true; }},
        {"the folder is read-only", false,
         [](TestFiles& f) {
             f.refuse_open = [](const std::string&, HostOpen m) {
                 return m == HostOpen::Create || m == HostOpen::CreateNew;
             };
         }},
        {"the course file is read-only", false,
         [](TestFiles& f) {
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
        // The fault is switched on only now, so that it cannot hit the writing of the old file.
        c.fail(t->files);
        EXPECT_EQ(save_course(p), 0);
        // A second save, this time through the command; together with the direct call it makes the
        // two notices counted below.
        t->load_text("dS\n");
        EXPECT_EQ(run_command(p, 0), Result::GoOn);  // the course goes on
        t->files = TestFiles();
        EXPECT_EQ(t->read_file("C:\\KURS1.VRC"), old);
        EXPECT_EQ(t->host_names("C:\\"), std::vector<std::string>{"KURS1.VRC"});
        EXPECT_EQ(p.shell.alert_text, "");  // no message for the course
        // The person at the player hears of each failed save.
        ASSERT_EQ(t->host.notices().size(), 2u);
        EXPECT_EQ(t->host.notices()[0].rfind("C:\\KURS1.VRC not saved: ", 0), 0u)
            << t->host.notices()[0];
    }
}

// A course file of exactly `size` bytes in its saved form (CR LF line ends): one
// page of assignment lines, the last one cut to fit.
CourseBuilder course_of_size(size_t size) {
    auto with_last = [](size_t lines, size_t last) {
        CourseBuilder c = CourseBuilder().version("3.02").home("").mode("VGA").page("h");
        for (size_t i = 0; i < lines; ++i)
            c.line("MA=" + std::to_string(i) + std::string(50, char('a' + i % 26)));
        return c.line("M" + std::string(last, 'z'));
    };
    // A line takes 55 bytes plus the digits of its number, less than 62 at these sizes, so at
    // least 200 bytes remain for the header lines and the cut line. For 512 that is 312 / 62 = 5
    // lines.
    const size_t lines = (size - 200) / 62;
    // Measured first with nothing after the last M; each z then adds one byte, so the difference
    // is the exact length needed.
    const size_t base = with_last(lines, 0).build("\r\n").size();
    return with_last(lines, size - base);
}

TEST(CourseSave, CoursesAcrossTheStreamBufferEdgesAreReadAndSavedByteForByte) {
    for (bool scratch : {true, false}) {  // 16 KB buffers, or the streams' own 512 bytes
        const size_t edge = scratch ? kScratchBytes : DosStream::kDefaultBuffer;
        auto t = make_test_player();
        Player& p = t->player;
        if (!scratch) release_scratch_buffer(p);
        // One byte below, at and above one and two full buffers: a refill or flush that loses or
        // doubles a byte shows here.
        for (size_t size : {edge - 1, edge, edge + 1, 2 * edge - 1, 2 * edge, 2 * edge + 1}) {
            SCOPED_TRACE(size);
            const CourseBuilder c = course_of_size(size);
            const std::string file = c.build("\r\n");
            ASSERT_EQ(file.size(), size);
            t->write_file("C:\\KURS1.VRC", file);
            std::string path = "C:\\KURS1.VRC";
            ASSERT_GE(load_course(p, path), 0);
            const std::string text = c.to_buffer();
            EXPECT_EQ(
                first_difference(
                    std::string(reinterpret_cast<const char*>(p.course.data()), p.course.text_end), text),
                std::string::npos);

            // Emptied so that the match below can only come from the save.
            t->write_file("C:\\KURS1.VRC", "");
            p.shell.course_path = path;
            // These two values give an empty home entry, as course_of_size built it; a longer
            // entry would shift the rest.
            p.shell.course_in_home = 0;
            p.shell.version_302 = false;
            ASSERT_EQ(save_course(p), 1);
            EXPECT_EQ(first_difference(t->read_file("C:\\KURS1.VRC"), file), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace vorlane
