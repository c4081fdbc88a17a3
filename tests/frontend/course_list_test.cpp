// The chooser's courses: which files of a folder count, what their first lines say
// (also through a scrambled file's key), and the list of recent courses.
#include "frontend/course_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frontend/archive_files.h"
#include "frontend/file_stamp.h"
#include "frontend/posix_files.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// A text line: the command letter, 21 bytes of fields, then its text.
std::string course_with_title(const std::string& mode, const std::string& text) {
    // The 13 blanks and the 8 letters of STANDARD make up the 21 bytes of fields, so the text
    // starts right where a title is looked for. The 3 before "@h" counts its own line and the B
    // and W lines; change it when adding a line to the page.
    return "@MS3.02\n\n\n " + mode + "\n  3@h\nBxxxxxxxxxxxx\nW" + std::string(13, ' ') +
           "STANDARD" + text + "\n  1@\n";
}

void write(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, so a stamp set
    // afterwards is not changed by a late write.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(CourseList, FolderCoursesWithModeAndTitle) {
    TempFolder dir;
    // DOS packs a date as years since 1980 times 512, month times 32 and day, and a time as hours
    // times 2048, minutes times 32 and half the seconds. This is 14 March 2024, 10:15:00.
    const DosStamp stamp{uint16_t((2024 - 1980) * 512 + 3 * 32 + 14),
                         uint16_t(10 * 2048 + 15 * 32)};
    std::vector<uint8_t> scrambled;
    for (char c : course_with_title("EGA", "Geheim|zweite Zeile")) scrambled.push_back(uint8_t(c));
    scramble_bytes(scrambled, stamp);
    write(dir.path() + "/secret.vrl", std::string(scrambled.begin(), scrambled.end()));
    // The stamp is the key for reading the file back, so it must be set after the bytes are
    // written: writing gives the file a new time.
    ASSERT_TRUE(write_file_stamp(dir.path() + "/secret.vrl", stamp));
    // The title loses its leading blanks and ends before the "~", with the blank there dropped
    // too. The byte 0x84 stays as it is, not turned into UTF-8. In secret.vrl the "|" ends the
    // title in the same way.
    write(dir.path() + "/A.VRC", course_with_title("VGA", "  Willkommen \x84 ~unten"));
    write(dir.path() + "/CRLF.VRC", "@MS3.02\r\n\r\n\r\n TXT\r\n  1@\r\n");
    // The name alone decides whether a file is listed: this one gets an entry though its text is
    // no course. The next three are left out, for a name of ten letters, another extension, and
    // being a folder.
    write(dir.path() + "/NOTHING.VRC", "no course at all");
    write(dir.path() + "/LONGNAME99.VRC", course_with_title("VGA", "too long a name for DOS"));
    write(dir.path() + "/README.TXT", course_with_title("VGA", "not a course file"));
    std::filesystem::create_directory(dir.path() + "/DIR.VRC");

    std::vector<CourseEntry> got = folder_courses(dir.path());
    struct Want {
        const char* name;
        const char* mode;
        const char* title;
    } want[] = {
        {"A.VRC", "VGA", "Willkommen \x84"},
        {"CRLF.VRC", "TXT", ""},
        {"NOTHING.VRC", "", ""},
        {"secret.vrl", "EGA", "Geheim"},
    };
    // The loop indexes the table by got's positions, so a differing count must end the test here.
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].path, want[i].name) << "a file of the folder is named by its name";
        EXPECT_EQ(got[i].mode, want[i].mode) << want[i].name;
        EXPECT_EQ(got[i].title, want[i].title) << want[i].name;
        EXPECT_FALSE(got[i].recent);
    }
    // With another stamp the scrambled file reads as no course.
    ASSERT_TRUE(write_file_stamp(dir.path() + "/secret.vrl",
                                 DosStamp{uint16_t(stamp.date + 1), stamp.time}));
    CourseEntry e;
    EXPECT_FALSE(read_course_label(dir.path() + "/secret.vrl", e));
}

TEST(CourseList, CourseNameToHostFileAsDosFindsIt) {
    TempFolder dir;
    // The files differ in case and extension, because a course name has to match whatever case the
    // host file has.
    for (const char* name : {"demo.vrc", "ONLY.VRL", "Mixed.Vrc", "PLAIN"})
        write(dir.path() + "/" + name, "@");
    std::filesystem::create_directory(dir.path() + "/DIR.VRC");
    // Case is ignored, and a name without an extension finds a .VRC or a .VRL file. A given .vrc
    // can also lead to the .VRL: "only.vrc" finds ONLY.VRL. PLAIN has neither extension and
    // DIR.VRC is a folder, so neither is found.
    struct Case {
        const char* given;
        const char* want;
    } cases[] = {
        {"DEMO.VRC", "demo.vrc"},
        {"demo", "demo.vrc"},
        {"ONLY", "ONLY.VRL"},
        {"only.vrc", "ONLY.VRL"},
        {"MIXED", "Mixed.Vrc"},
        {"PLAIN", ""},
        {"PLAIN.", ""},
        {"DIR", ""},
        {"NONE", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(course_file_in(dir.path(), c.given), c.want) << c.given;
}

TEST(CourseList, RecentCoursesNewestFirstOnceEach) {
    TempFolder dir;
    std::string list = dir.path() + "/state/vorlane/recent";  // folders made on the way
    // A list that does not exist yet reads as empty, which is the state on a first start.
    EXPECT_TRUE(read_recent(list).empty());
    // Remembering ONE again moves it to the front instead of adding a second line.
    for (const char* p : {"/c/ONE.VRC", "/c/TWO.VRC", "/c/ONE.VRC"})
        ASSERT_TRUE(remember_recent(list, p));
    EXPECT_EQ(read_recent(list), (std::vector<std::string>{"/c/ONE.VRC", "/c/TWO.VRC"}));
    // Three more names than the list holds push out the oldest, ONE and TWO among them. The last i
    // is kRecentCourses + 2, which must end up in front.
    for (size_t i = 0; i < kRecentCourses + 3; ++i)
        ASSERT_TRUE(remember_recent(list, "/c/N" + std::to_string(i) + ".VRC"));
    std::vector<std::string> got = read_recent(list);
    ASSERT_EQ(got.size(), kRecentCourses);
    EXPECT_EQ(got.front(), "/c/N" + std::to_string(kRecentCourses + 2) + ".VRC");
    // The list keeps one path a line, so a path with a line break in it would read back as two and
    // is refused.
    EXPECT_FALSE(remember_recent(list, "/c/TWO\nLINES.VRC"));
    // Neither the finished writes nor the refused one may leave a ".part" file beside the list.
    EXPECT_FALSE(std::filesystem::exists(list + ".part"));
    // Lines that are no host paths are passed over.
    write(list, "relative.VRC\n\n/c/OK.VRC\n/c/OK.VRC\n");
    EXPECT_EQ(read_recent(list), std::vector<std::string>{"/c/OK.VRC"});

    // A given state folder goes before the one derived from the home folder.
    EXPECT_EQ(recent_list_path("/x/state", "/home/u"), "/x/state/vorlane/recent");
    EXPECT_EQ(recent_list_path("", "/home/u"), "/home/u/.local/state/vorlane/recent");
    EXPECT_EQ(recent_list_path("", ""), "");
}

TEST(CourseList, ChooserOffersRecentCoursesThenTheFoldersOthers) {
    TempFolder here, elsewhere;
    write(here.path() + "/A.VRC", course_with_title("VGA", "Hier"));
    write(here.path() + "/B.VRC", course_with_title("VGA", "Auch hier"));
    write(elsewhere.path() + "/C.VRC", course_with_title("EGA", "Dort"));
    // The last path names a file that was never written, so it must drop out of the choice without
    // an error.
    std::vector<std::string> recent = {elsewhere.path() + "/C.VRC", here.path() + "/B.VRC",
                                       elsewhere.path() + "/GONE.VRC"};
    std::vector<CourseEntry> got = chooser_entries(here.path(), recent);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].path, elsewhere.path() + "/C.VRC");
    EXPECT_EQ(got[0].title, "Dort");
    EXPECT_TRUE(got[0].recent);
    // A recent course keeps its full path even when it lies in the folder shown, while the
    // folder's other courses go by name alone.
    EXPECT_EQ(got[1].path, here.path() + "/B.VRC");
    EXPECT_TRUE(got[1].recent);
    EXPECT_EQ(got[2].path, "A.VRC") << "B is listed once, as a recent course";
    EXPECT_FALSE(got[2].recent);
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

// A zip made by Debian's zip: the chooser lists the courses of its folder, with their
// labels, as it does a folder's.
TEST(CourseList, ArchiveCoursesAreListedAsAFolderIs) {
    if (std::system("command -v zip > /dev/null") != 0) GTEST_SKIP() << "no zip (scripts/deps test)";
    TempFolder dir;
    std::filesystem::create_directory(dir.path() + "/kurs");
    write(dir.path() + "/kurs/A.VRC", course_with_title("VGA", "Erster Kurs"));
    write(dir.path() + "/kurs/b.vrc", course_with_title("EGA", "Zweiter Kurs"));
    write(dir.path() + "/kurs/BILD.PCX", "not a course");
    const std::string zip = dir.path() + "/physik.zip";
    // The cd happens in the child shell, so the test's own working directory stays as it was, and
    // the zip stores its names as kurs/..., without the temporary path.
    ASSERT_EQ(std::system(("cd " + dir.path() + " && zip -qr physik.zip kurs").c_str()), 0);
    PosixFiles host;
    ArchiveFiles files(host);
    std::string folder, error;
    // The path runs through the zip as if it were a directory. The folder it yields has to be used
    // together with the same files object in the calls below.
    ASSERT_TRUE(files.open_path(zip + "/kurs", folder, error)) << error;
    std::vector<CourseEntry> got = chooser_entries(folder, {}, files);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].name, "A.VRC");
    EXPECT_EQ(got[0].title, "Erster Kurs");
    EXPECT_EQ(got[1].name, "b.vrc");
    EXPECT_EQ(got[1].mode, "EGA");
    // Looking up a name works as on disk: another case and no extension still find b.vrc.
    EXPECT_EQ(course_file_in(folder, "B", files), "b.vrc");
}

}  // namespace
}  // namespace vorlane
