// vorlane-check as a program: a table of broken courses and what it finds in each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "tools/tool_runner.h"

namespace vorlane {
namespace {

const char kHeader[] = "version \"3.02\"\nhome \"\"\nline2 \"\"\nmode VGA\n";

// A scratch folder with a home (Z:) that ships the default font only.
// The smallest picture the player shows: one plane, 8x1 pixels, one byte a line.
std::string tiny_pcx() {
    // A PCX header is 128 bytes. Those left at zero include the smallest x and y and the largest
    // y, so the picture runs from x 0 to 7 in a single row.
    std::string pcx(128, '\0');
    pcx[0] = 10;  // manufacturer
    pcx[1] = 5;   // version
    pcx[2] = 1;   // run-length encoded
    pcx[3] = 1;   // bits per pixel
    pcx[8] = 7;   // xmax
    pcx[65] = 1;  // planes
    pcx[66] = 1;  // bytes per line
    // In PCX run-length coding a byte below 0xC0 stands for itself, so this one byte is the whole
    // row of 8 pixels.
    return pcx + '\x0F';
}

// The tools run inside the scratch folder, which is why courses and the home are named by relative
// paths. Each Shelf has a folder of its own, so nothing laid out for one case can be found by
// another.
struct Shelf {
    ScratchDir dir;
    Shelf() {
        std::filesystem::create_directories(dir / "home/VRFONTS");
        // The checker needs to find a font, not to draw with it: OWN.VRF in the table below holds
        // a single "x" and counts as found too.
        write_file(dir / "home/VRFONTS/VORLANE.VRF", "GEM201");
    }
    // Assembles SOURCE (after the header) into NAME beside the home.
    void course(const std::string& name, const std::string& pages) {
        // The source is overwritten by each call; what lasts is the assembled course under its own
        // name.
        write_file(dir / "src.vrs", kHeader + pages);
        RunResult r = dir.run("vorlane-asm", "src.vrs -o " + name);
        // A failed ASSERT leaves only this method. The calling test goes on without the course,
        // and its later comparisons then fail too.
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    // Returns the run as it was, whatever its exit code, since the tests expect findings as often
    // as clean results.
    RunResult check(const std::string& args) {
        return dir.run("vorlane-check", "--home home " + args);
    }
};

// One course with one kind of damage, or one group of related kinds, and the exact report on it. A
// course that is in order has an empty report, which guards against false findings.
struct Case {
    const char* what;
    const char* pages;     // the course after its header, in the readable format
    // The extension decides what the test puts in such a file: a real course, the tiny picture or
    // a single letter. Names may have a folder in front, and their letter case differs from the
    // course's on purpose.
    const char* beside;    // files beside the course, blank-separated
    const char* expected;  // the checker's output
};

const Case kCases[] = {
    {"a clean course", "page\n    W at=1,1 size=9,9 text=\"x\"\n    G go=page target=1\nend\n", "",
     ""},
    {"unknown letter", "page\n    raw \"Q123\"\nend\n", "",
     "K.VRC:6: page 1 line 1: unknown command 'Q'\n"},
    {"line too short", "page\n    raw \"B@@\"\nend\n", "",
     "K.VRC:6: page 1 line 1: the line ends inside field at (positions 1 to 4, the line has 3)\n"},
    {"a control byte in a number", "page\n    P tenths=\"\\x01 \"\nend\n", "",
     "K.VRC:6: page 1 line 1: field tenths is damaged: it holds the byte \\x01, which no value "
     "of the field is written as\n"},
    {"a byte above the range", "page\n    B at=1,1 size=5,5 colour=\"\\xC4\"\nend\n", "",
     "K.VRC:6: page 1 line 1: field colour holds the byte \\xC4, which no value of the field is "
     "written as\n"},
    {"box kind that draws nothing", "page\n    B at=1,1 size=5,5 kind=4\nend\n", "",
     "K.VRC:6: page 1 line 1: box kind 4 draws nothing\n"},
    {"box kind below blank, which the player reads as 5", "page\n    B at=1,1 size=5,5 kind=\"\\x1F\"\nend\n", "",
     "K.VRC:6: page 1 line 1: field kind is damaged: it holds the byte \\x1F, which no value of "
     "the field is written as\n"
     "K.VRC:6: page 1 line 1: box kind 5 draws nothing\n"},
    {"unknown sub-command", "page\n    I sub=Q\n    d sub=Z\nend\n", "",
     "K.VRC:6: page 1 line 1: unknown sub-command 'Q' of 'I' (it does nothing)\n"
     "K.VRC:7: page 1 line 2: unknown sub-command 'Z' of 'd' (it does nothing)\n"},
    {"jumps to lines and pages that do not exist",
     "page\n    G go=line target=6\n    G go=page target=3\n    G go=page target=2\n"
     "    D do=line target=9\n    D do=page target=4\nend\n",
     "",
     "K.VRC:6: page 1 line 1: jump to line 6 of this page, which has 6 lines\n"
     "K.VRC:7: page 1 line 2: jump to page 3; the course has 1 page\n"
     "K.VRC:9: page 1 line 4: do line 9 of this page, which has 6 lines\n"
     "K.VRC:10: page 1 line 5: call of page 4; the course has 1 page\n"},
    {"labels",
     "page\n    G go=label label=\"menu\"\n    D do=label label=\"here\"\n    L label=\"here\"\n"
     "page\n    L label=\"sub\"\n    D do=label label=\"sub\"\nend\n",
     "",
     "K.VRC:6: page 1 line 1: jump to label \"menu\", which no page holds\n"
     "K.VRC:7: page 1 line 2: call of label \"here\" on its own page, which does nothing\n"
     "K.VRC:11: page 2 line 2: call of label \"sub\" on its own page, which does nothing\n"},
    {"a 'D' line that a 'D' would run", "page\n    D do=line target=2\n    D do=return\nend\n", "",
     "K.VRC:6: page 1 line 1: do line 2: a 'D' line, which 'D' does not run\n"},
    {"conditions on the wrong kind of variable",
     "page\n    G go=page target=1 if=equal var=\"a\" value=3\n"
     "    G go=page target=1 if=set flag=\"B\"\nend\n",
     "",
     "K.VRC:6: page 1 line 1: the condition names 'a', which is no numeric variable A-Z: it "
     "never holds\n"
     "K.VRC:7: page 1 line 2: the condition names 'B', which is no flag a-z: it never holds\n"},
    {"interaction targets",
     "page\n    W at=1,1 size=9,9 text=\"\\<  \\>\"\n    I sub=P target=1 var=A\n"
     "    I sub=V target=3 var=A\n    I sub=T target=1 var=a\n    I sub=X target=9 var=A\nend\n",
     "",
     "K.VRC:8: page 1 line 3: 'I V' addresses line 3, which is not a 'W' line\n"
     "K.VRC:9: page 1 line 4: 'I T' needs a text variable A-Z, not 'a'\n"
     "K.VRC:10: page 1 line 5: 'I X' addresses line 9, which is no command line of this page\n"},
    {"pictures beside the course, in a folder, in any case, and missing",
     "page\n    l at=1,1 file=\"BILD1.PCX\"\n    l at=1,1 file=\"ART\\\\BILD2.PCX\"\n"
     "    l at=1,1 file=\"BILD7.PCX\"\n    l at=1,1 file=\"\\\\BILD3.PCX\"\n"
     "    l at=1,1 file=\"LANGERNAME.PCX\"\nend\n",
     "bild1.pcx art/Bild2.PCX BILD3.PCX langername.pcx",
     "K.VRC:8: page 1 line 3: picture BILD7.PCX not found\n"
     "K.VRC:10: page 1 line 5: picture LANGERNAME.PCX not found\n"},
    {"a picture found in the folder of the one before",
     "page\n    l at=1,1 file=\"ART\\\\ONE.PCX\"\n    l at=1,1 file=\"TWO.PCX\"\nend\n",
     "ART/ONE.PCX ART/TWO.PCX", ""},
    {"fonts in the course's folder, the home and nowhere",
     "page\n    W at=1,1 size=9,9 font=\"OWN\" text=\"a\"\n"
     "    W at=1,1 size=9,9 font=\"vorlane\" text=\"b\"\n"
     "    W at=1,1 size=9,9 font=\"GONE\" text=\"c\"\n"
     "    W at=1,1 size=9,9 text=\"d\"\nend\n",
     "OWN.VRF", "K.VRC:8: page 1 line 3: font GONE not found (the text is drawn in VORLANE)\n"},
    {"other courses and their labels",
     "page\n    G go=course file=\"OTHER.VRC\"\n    G go=course file=\"NONE.VRC\"\n"
     "    G go=course_label label=\"start\" file=\"OTHER.VRC\"\n"
     "    G go=course_label label=\"missing\" file=\"OTHER.VRC\"\nend\n",
     "OTHER.VRC",
     "K.VRC:7: page 1 line 2: course NONE.VRC not found\n"
     "K.VRC:9: page 1 line 4: label \"missing\" not found in OTHER.VRC (the player starts at its "
     "last page)\n"},
    {"statements that can never succeed",
     "page\n    M set=\"A=1:B=1/A:C=(2\"\n    M set=\"A$=5\"\n    M set=\"N=LEN(A$)+B$\"\n"
     "    M set=\"S$=\\\"a:b\\\"+S$:\"\n    M set=\"X=\\\"offen\"\nend\n",
     "",
     "K.VRC:6: page 1 line 1: statement 3 \"C=(2\" is malformed (no '=', unbalanced "
     "parentheses, an unknown name, or an operator that texts do not have); the rest of the "
     "line does not run\n"
     "K.VRC:7: page 1 line 2: statement 1 \"A$=5\" has a number where a text is needed; the "
     "rest of the line does not run\n"
     "K.VRC:8: page 1 line 3: statement 1 \"N=LEN(A$)+B$\" combines a number with a text; the "
     "rest of the line does not run\n"
     "K.VRC:10: page 1 line 5: statement 1 \"X=\"offen\" is malformed (no '=', unbalanced "
     "parentheses, an unknown name, or an operator that texts do not have); the rest of the "
     "line does not run\n"},
    {"a button whose action jumps nowhere",
     "page\n    b at=1,1 size=5,5 action={G go=page target=7}\nend\n", "",
     "K.VRC:6: page 1 line 1: jump to page 7; the course has 1 page\n"},
    {"page counts that do not match, and no end marker", "page count=4\n    H\npage\n    H\n", "",
     "K.VRC:5: page 1 line 0: the header counts 4 lines, the page has 2\n"
     "K.VRC:9: the course has no end marker\n"},
};

// Runs each row of the table in a fresh folder: the course first, then the files beside it, then
// the checker, whose whole output must match.
TEST(CheckTool, FindsWhatIsBrokenInEachCourse) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Shelf shelf;
        shelf.course("K.VRC", c.pages);
        std::string beside = c.beside;
        // Cuts the list at its blanks. "ART/ONE.PCX ART/TWO.PCX" gives a first name from 0 to 11
        // and goes on at 12; an empty list skips the loop.
        for (size_t at = 0; at < beside.size();) {
            size_t end = beside.find(' ', at);
            // The last name has no blank behind it and runs to the end of the list.
            if (end == std::string::npos) end = beside.size();
            std::filesystem::path file = shelf.dir / beside.substr(at, end - at);
            // Pictures such as ART/ONE.PCX need their folder first; for a name without one this is
            // the shelf's own folder, which is already there.
            std::filesystem::create_directories(file.parent_path());
            // The other course has its label "start" on the second page, so that a search which
            // stopped after the first page would report it missing.
            if (file.extension() == ".VRC")
                shelf.course(beside.substr(at, end - at),
                             "page\n    H\npage\n    L label=\"start\"\nend\n");
            else if (file.extension() == ".PCX" || file.extension() == ".pcx")
                write_file(file, tiny_pcx());
            else
                write_file(file, "x");
            // Behind the last name this goes one past the size, which ends the loop.
            at = end + 1;
        }
        RunResult r = shelf.check("K.VRC");
        EXPECT_EQ(r.out, c.expected);
        // The exit code must agree with the report: 1 when there is at least one finding, 0 when
        // the output is empty.
        EXPECT_EQ(r.exit_code, *c.expected ? 1 : 0) << r.err;
    }
}
// Goes from courses that can be read, scrambled or of an older version, to files that cannot, and
// then to the JSON form, mounted drives and wrong usage. All parts share one folder, so later ones
// use files made by earlier ones.
TEST(CheckTool, ReadsScrambledAndOldCoursesAndSaysWhyOthersCannotBeRead) {
    Shelf shelf;
    const std::string pages = "page\n    l at=1,1 file=\"GONE.PCX\"\nend\n";
    // The stamp line makes the assembler scramble the course and give the file that time, from
    // which the checker gets the key.
    write_file(shelf.dir / "s.vrs",
               std::string(kHeader) + "scrambled 1994-03-15T10:30:00\n" + pages);
    ASSERT_EQ(shelf.dir.run("vorlane-asm", "s.vrs -o S.VRL").exit_code, 0);
    ASSERT_EQ(shelf.dir.run("vorlane-asm", "s.vrs -o MOVED.VRL").exit_code, 0);
    // MOVED.VRL is made from the same source as S.VRL, but the key is taken from the file's time,
    // which no longer fits its bytes.
    std::filesystem::last_write_time(shelf.dir / "MOVED.VRL",
                                     std::filesystem::file_time_type::clock::now());
    // Version 3.00: the assignment "MA5" becomes "MA=5"; the lines keep their numbers.
    write_file(shelf.dir / "OLD.VRC",
               "@MS3.00\n\n\n VGA\n  3@h\nMA5\nl@@@@! A@@@@GONE.PCX\n  1@\n");
    // Plain text and an empty file get the same answer, as neither begins with '@'.
    write_file(shelf.dir / "TEXT.VRC", "Hello\n");
    write_file(shelf.dir / "EMPTY.VRC", "");
    // The content is a sound course, so that the name alone is the reason for refusing it.
    write_file(shelf.dir / "longer-name.VRC", "@MS3.02\n\n\n VGA\n  1@\n");

    RunResult r = shelf.check("S.VRL OLD.VRC");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out,
              "S.VRL:6: page 1 line 1: picture GONE.PCX not found\n"
              "OLD.VRC:7: page 1 line 2: picture GONE.PCX not found\n");

    r = shelf.check("MOVED.VRL TEXT.VRC EMPTY.VRC longer-name.VRC NONE.VRC S.VRL");
    // One unreadable file is enough for 2, even though S.VRL only has a finding. S.VRL comes last
    // to show that the run goes on after files it cannot read.
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out,
              "MOVED.VRL: its time stamp does not fit (descrambled, it does not begin with '@'); "
              "vorlane-stamp can recover the stamp\n"
              "TEXT.VRC: not a course: it does not begin with '@'\n"
              "EMPTY.VRC: not a course: it does not begin with '@'\n"
              "longer-name.VRC: 'longer-name.VRC' is no DOS name (8.3), so the player cannot "
              "open it\n"
              "NONE.VRC: cannot be opened\n"
              "S.VRL:6: page 1 line 1: picture GONE.PCX not found\n");

    // A course that jumps to it finds it missing, and is told why.
    shelf.course("JUMP.VRC", "page\n    G go=course file=\"MOVED.VRC\"\nend\n");
    // The jump names MOVED.VRC, and only MOVED.VRL exists: the checker looks for the scrambled
    // form as well and says why that one does not count.
    r = shelf.check("JUMP.VRC");
    EXPECT_EQ(r.out,
              "JUMP.VRC:6: page 1 line 1: course MOVED.VRC not found (MOVED.VRL is there, but "
              "its time stamp does not fit; vorlane-stamp can recover the stamp)\n");

    // Each file gives one object on one line. "line" counts in the file and "line_in_page" in the
    // page, so the same command is 7 in one and 2 in the other.
    r = shelf.check("--json OLD.VRC MOVED.VRL");
    EXPECT_EQ(r.out,
              "{\"file\":\"OLD.VRC\",\"status\":\"findings\",\"scrambled\":false,"
              "\"version\":\"3.00\",\"upgraded\":true,\"pages\":1,\"findings\":[{\"line\":7,"
              "\"page\":1,\"line_in_page\":2,\"kind\":\"picture-missing\",\"message\":"
              "\"picture GONE.PCX not found\"}]}\n"
              "{\"file\":\"MOVED.VRL\",\"status\":\"unreadable\",\"reason\":\"its time stamp "
              "does not fit (descrambled, it does not begin with '@'); vorlane-stamp can recover "
              "the stamp\"}\n");
    // Other drives are there when mounted.
    std::filesystem::create_directories(shelf.dir / "cd/BILDER");
    write_file(shelf.dir / "cd/BILDER/B.PCX", tiny_pcx());
    shelf.course("D.VRC", "page\n    l at=1,1 file=\"D:\\\\BILDER\\\\B.PCX\"\nend\n");
    // The same course is checked with and without the drive, so the mount alone makes the
    // difference between a clean result and a missing picture.
    EXPECT_EQ(shelf.check("--mount D=cd D.VRC").out, "");
    EXPECT_EQ(shelf.check("D.VRC").out,
              "D.VRC:6: page 1 line 1: picture D:\\BILDER\\B.PCX not found\n");
    // A folder that does not exist is wrong usage, 2, and not a finding in the course.
    EXPECT_EQ(shelf.check("--mount D=nowhere D.VRC").exit_code, 2);

    EXPECT_EQ(shelf.check("--bogus K.VRC").exit_code, 2);
    EXPECT_EQ(shelf.check("").exit_code, 2);
}

// Lists texts without playing the course, so conditions and buttons do not hide any of them.
TEST(CheckTool, ListsEveryTextACourseCanShow) {
    Shelf shelf;
    // The second page is reached only by the right answer; the button writes a text.
    shelf.course("K.VRC", R"(page
    W at=10,10 size=300,20 text="Größe? \<    \> cm|zweite Zeile~"
    W at=10,40 size=300,20 text="   "
    I sub=P target=1 var=A
    B at=0,0 size=9,9
    b at=10,80 size=90,20 action={W at=10,80 size=90,20 text="Weiter"}
    G go=page target=2 if=equal var=A value=7
    H
page
    W at=10,10 size=300,20 text="Richtig: \"7\""
end
)");
    RunResult r = shelf.check("--text K.VRC");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out,
              "K.VRC:6: page 1 line 1: Größe? [    ] cm\n"
              "K.VRC:6: page 1 line 1: zweite Zeile\n"
              "K.VRC:10: page 1 line 5: Weiter\n"
              "K.VRC:14: page 2 line 1: Richtig: \"7\"\n");
    r = shelf.check("--text --json K.VRC NONE.VRC");
    // NONE.VRC makes the code 2, yet the texts of K.VRC are listed in full.
    EXPECT_EQ(r.exit_code, 2);
    // The text drawn by the button's action has the kind "button" here, a difference the plain
    // list does not show.
    EXPECT_EQ(r.out,
              "{\"file\":\"K.VRC\",\"status\":\"readable\",\"scrambled\":false,"
              "\"version\":\"3.02\",\"upgraded\":false,\"pages\":2,\"texts\":["
              "{\"line\":6,\"page\":1,\"line_in_page\":1,\"kind\":\"text\",\"text\":\"Größe? [    ] cm\"},"
              "{\"line\":6,\"page\":1,\"line_in_page\":1,\"kind\":\"text\",\"text\":\"zweite Zeile\"},"
              "{\"line\":10,\"page\":1,\"line_in_page\":5,\"kind\":\"button\",\"text\":\"Weiter\"},"
              "{\"line\":14,\"page\":2,\"line_in_page\":1,\"kind\":\"text\","
              "\"text\":\"Richtig: \\\"7\\\"\"}]}\n"
              "{\"file\":\"NONE.VRC\",\"status\":\"unreadable\",\"reason\":\"cannot be opened\"}\n");
}

// Every text of a course's 'W' lines, as its source writes it: each e2e course and
// the demo, listed without being played.
TEST(CheckTool, ListsTheTextsOfEveryEndToEndCourseAndTheDemo) {
    // Gathers the sources from the folders themselves, so a new end-to-end course is covered as
    // soon as it has a course.vrs.
    std::vector<std::filesystem::path> sources;
    for (const auto& e : std::filesystem::directory_iterator(std::string(VORLANE_SOURCE_DIR) + "/tests/e2e"))
        if (std::filesystem::exists(e.path() / "course.vrs")) sources.push_back(e.path() / "course.vrs");
    sources.push_back(std::string(VORLANE_SOURCE_DIR) + "/examples/demo/demo.vrs");
    // Without this a search that found nearly nothing would let the loop below pass with no work
    // done.
    ASSERT_GT(sources.size(), 10u);
    int texts = 0;
    for (const std::filesystem::path& source : sources) {
        SCOPED_TRACE(source.string());
        ScratchDir dir;
        const std::string text = read_file(source);
        // The line break in front makes sure that "scrambled" begins a line and is not part of
        // some text. The extension has to suit the kind of course assembled.
        const std::string name = text.find("\nscrambled ") != std::string::npos ? "K.VRL" : "K.VRC";
        // The path is quoted because the folder of the sources may have blanks in its name.
        ASSERT_EQ(dir.run("vorlane-asm", "'" + source.string() + "' -o " + name).exit_code, 0);
        RunResult r = dir.run("vorlane-check", "--text " + name);
        ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
        // The first line of each text, up to a line break, a field or an escape.
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            const size_t w = line.find_first_not_of(' ');
            const size_t at = line.find(" text=\"");
            if (w == std::string::npos || at == std::string::npos) continue;
            // Takes W lines and lines whose action is a W, as a button's can be. Other commands
            // may have a text field too, but this test does not look for those.
            if (line[w] != 'W' && line.find("action={W ") == std::string::npos) continue;
            // Skips the 7 characters of the field's name, its blank, the equals sign and the
            // opening quote.
            const std::string text = line.substr(at + 7);
            // The rest may be shown in another form, so only the part before the first special
            // character is compared: "Name: \<  \>" leaves "Name: ".
            const std::string first = text.substr(0, text.find_first_of("|~\\\""));
            // Also skips a text that starts with a field or an escape, whose first part is empty.
            if (first.find_first_not_of(' ') == std::string::npos) continue;
            // The list puts ": " in front of each text, so the match has to be at a text's
            // beginning.
            EXPECT_NE(r.out.find(": " + first), std::string::npos) << first;
            ++texts;
        }
    }
    // Makes sure that the filters above still let texts through; if they took none, nothing would
    // have been compared.
    EXPECT_GT(texts, 40);
}

TEST(CheckTool, DamagedCoursesGiveFindingsNeverACrash) {
    // Every byte value at every position of a small course: the checker must read each.
    Shelf shelf;
    // A page with a jump, a button and a text, whose count of 4 includes the page's own line.
    // These are the lines whose fields, targets and nested action the damage is meant to hit.
    std::string base =
        "@MS3.02\n\n\n VGA\n  4@h\nGD\"!    Lx\nb@@@@!!\"@E@E!\"G#\"\nW@@@@! \"@E@EAB"
        "FONT    hallo\n  1@\n";
    std::string names;
    // Starts behind "@MS3", so the '@' that marks a course stays whole and the checker gets past
    // its first test. From there every third position is damaged.
    for (size_t at = 4; at < base.size(); at += 3) {
        // A NUL, a line break that splits the line, the byte just below the blank, the last 7-bit
        // value and two from the upper half.
        for (int v : {0, 10, 31, 127, 200, 255}) {
            std::string bytes = base;
            bytes[at] = char(v);
            // Names such as F4_0.VRC or F7_255.VRC keep to the eight characters of a DOS name; a
            // longer one would be refused before its content was read.
            std::string name = "F" + std::to_string(at) + "_" + std::to_string(v) + ".VRC";
            write_file(shelf.dir / name, bytes);
            names += " " + name;
        }
    }
    // A button whose action is a button whose action is a button ..., a line long.
    std::string nested = "@MS3.02\n\n\n VGA\n  2@h\n";
    // Each piece is 14 characters, a button with the next piece as its action, so the line has
    // 56,000 characters and 4,000 levels. Code that calls itself once for each level would go that
    // deep.
    for (int i = 0; i < 4000; ++i) nested += "b@@@@!!\"@E@E!\"";
    write_file(shelf.dir / "NESTED.VRC", nested + "\n  1@\n");
    names += " NESTED.VRC";
    RunResult r = shelf.check("--quiet" + names);
    // Either code will do: damage that makes a file unreadable gives 2, findings alone give 1.
    EXPECT_TRUE(r.exit_code == 1 || r.exit_code == 2) << r.exit_code << r.err;
    EXPECT_EQ(r.out, "");
    // Their texts are listed as safely.
    r = shelf.check("--text --json" + names);
    // Listing texts does not count findings, so 0 takes the place of 1 here.
    EXPECT_TRUE(r.exit_code == 0 || r.exit_code == 2) << r.exit_code << r.err;
    // Every name was added with a blank in front, so the blanks count the files, and each file
    // must have its one line. A run that broke off halfway would print fewer.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'),
              std::count(names.begin(), names.end(), ' '));
}

}  // namespace
}  // namespace vorlane
