// Courses named on the command line as a file manager or a CD gives them: names DOS
// cannot open, long names, folders instead of courses.
#include "frontend/course_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tools/tool_runner.h"

namespace vorlane {
namespace {

TEST(CourseNames, TheNameThePlayerLooksFor) {
    const struct {
        const char* arg;
        const char* dos;  // empty: no DOS name at all
    } cases[] = {
        {"kurs", "KURS.VRC"},
        {"kurs.vrl", "KURS.VRL"},
        {"KURS1.VRC", "KURS1.VRC"},
        {"longername.vrc", "LONGERNA.VRC"},  // DOS cuts it, as it opens it
        {"kurs.text", "KURS.TEX"},
        {"SUB\\kurs", "SUB\\KURS.VRC"},
        {"D:\\KURSE\\K1", "D:\\KURSE\\K1.VRC"},
        {"Physik Kurs.VRC", ""},
        {"Physik Kurse\\KURS.VRC", ""},
        {"a+b.vrc", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(course_dos_name(c.arg), c.dos) << c.arg;
}

const char kCourse[] =
    "version \"3.02\"\nhome \"\"\nline2 \"\"\nmode VGA\npage player\n    H\nend\n";

// Headless, each start says what is wrong and what the player looks for; what played
// before plays as before. Exit code 1, as for a course that is not found.
TEST(CourseNames, HeadlessStartsSayWhatIsWrong) {
    ScratchDir dir;
    write_file(dir / "k.vrs", kCourse);
    std::filesystem::create_directories(dir / "kurse");
    std::filesystem::create_directories(dir / "leer");
    for (const char* name : {"kurse/A.VRC", "kurse/b.vrl", "kurse/Lang Name.VRC", "KURS.VRC",
                             "Physik Kurs.VRC", "longername.vrc"}) {
        const bool scrambled = std::string(name).find(".vrl") != std::string::npos;
        const RunResult r = dir.run("vorlane-asm", std::string(scrambled ? "--scramble " : "") +
                                                       "k.vrs -o '" + name + "'");
        ASSERT_EQ(r.exit_code, 0) << name << ": " << r.err;
    }
    const std::string here = dir.path().string();
    const struct {
        const char* args;
        int code;
        std::string err;
    } cases[] = {
        {"'Physik Kurs.VRC'", 1,
         "vorlane: 'Physik Kurs.VRC' is no DOS name, and the player opens courses by DOS names "
         "only (8.3 names: up to 8 letters or digits, a dot and up to 3 more, no blanks): copy "
         "or rename the course to one, such as PHYSIKKU.VRC. The courses it can open in " +
             here + ": KURS.VRC\n"},
        {"'kurse/Lang Name.VRC'", 1,
         "vorlane: 'kurse/Lang Name.VRC' is no DOS name, and the player opens courses by DOS "
         "names only (8.3 names: up to 8 letters or digits, a dot and up to 3 more, no "
         "blanks): copy or rename the course to one, such as LANGNAME.VRC. The courses it can "
         "open in kurse: A.VRC, B.VRL\n"},
        {"kurse/", 1,
         "vorlane: kurse/ is a folder, not a course: name one of its courses (A.VRC, B.VRL); "
         "in the window, it offers them to choose\n"},
        {"kurse", 1,
         "vorlane: kurse is a folder, not a course: name one of its courses (A.VRC, B.VRL); "
         "in the window, it offers them to choose\n"},
        {"leer/", 1,
         "vorlane: leer/ is a folder without courses (.VRC, .VRL files with 8.3 names: up to 8 "
         "letters or digits, a dot and up to 3 more, no blanks)\n"},
        {"longername.vrc", 1,
         "vorlane: longername.vrc: Datei nicht gefunden (looked for LONGERNA.VRC, then "
         "LONGERNA.VRL, in " + here +
             "; longername.vrc is there, but it is no DOS name (8.3), so the player cannot "
             "see it)\n"},
        // A folder and a course of its name beside it: the course, as ever.
        {"kurs", 0, ""},
        // A course after the folder is one of the folder's.
        {"kurse/ a.vrc", 0, ""},
        {"kurse b.vrl", 0, ""},
    };
    std::filesystem::create_directories(dir / "kurs");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = dir.run("vorlane", std::string("--headless --time-limit 8000 ") + c.args);
        EXPECT_EQ(r.exit_code, c.code);
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace
}  // namespace vorlane
