// --trace and --page-shots in process: every traced command points at its line in
// the text vorlane-dump prints, whatever form the course file has; the marks show
// the course's way; page shots are taken when a page first waits or when it ends.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <sstream>

#include "course/course_format.h"
#include "frontend/page_shots.h"
#include "frontend/run_report.h"
#include "frontend/run_trace.h"
#include "script/interpreter.h"
#include "script/loader.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// A course with every kind of mark: a call and its return, a jump to a page, a jump
// within the page, an alert, an unknown line, the end.
constexpr const char* kCourse = R"(version "3.02"
home ""
line2 ""
mode VGA

page player
    B at=10,10 colour=2 size=50,50
    D do=page target=3
    G go=page target=2

page player
    G go=line target=3
    B at=10,10 colour=4 size=50,50
    l at=10,10 size=0,0 file="GONE.PCX"
    raw "x no command"
    G go=page target=4

page player
    B at=10,10 colour=5 size=50,50
    D do=return

end
)";

// A failed assembly marks the test as failed with the assembler's message, but the bytes are still
// returned: ASSERT_TRUE needs a void function, so callers carry on.
std::vector<uint8_t> assembled(const char* source) {
    Assembly a;
    FormatError error;
    EXPECT_TRUE(assemble_course(source, a, error)) << error.text();
    return a.bytes;
}

// Splits at \n only, so a \r stays on its line. A last line without \n still counts, and a closing
// \n adds no empty line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Runs the course file at C:\T.<ext> with a trace; the trace's lines.
std::vector<std::string> traced_run(TestPlayer& t, const std::string& name) {
    std::FILE* out = std::tmpfile();
    RunTrace trace(out);
    // Attached before the load, because the trace's first line is the mark that the course was
    // read.
    t.player.observer = &trace;
    // Each run asks for T.VRC, even the scrambled case, where the test writes only T.VRL:
    // load_course has to find that file by itself.
    std::string path = "C:\\T.VRC";
    EXPECT_GT(load_course(t.player, path), 0) << name;
    reset_interpreter(t.player);
    run_course(t.player);
    // The trace ends with this function while the player lives on in the caller, so the pointer
    // must not outlast it.
    t.player.observer = nullptr;
    std::string text;
    // A C stream needs repositioning between writing and reading.
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) text += char(c);
    std::fclose(out);
    return lines_of(text);
}

// Traces one course in four forms of file. Each traced command's text must equal the dump line its
// number names, so number and wording are both checked.
TEST(RunTrace, EveryCommandPointsAtItsLineInTheDump) {
    const std::vector<uint8_t> plain = assembled(kCourse);
    std::vector<uint8_t> crlf;
    for (uint8_t b : plain) {
        if (b == '\n') crlf.push_back('\r');
        crlf.push_back(b);
    }
    std::vector<uint8_t> unterminated(plain.begin(), plain.end() - 1);
    // DOS packs a date as years since 1980 * 512 + month * 32 + day, here 7168 + 96 + 15 = 7279,
    // and a time as hours * 2048 + minutes * 32 + half the seconds, here 20480 + 960 = 21440.
    const DosStamp stamp{uint16_t((1994 - 1980) * 512 + 3 * 32 + 15),
                         uint16_t(10 * 2048 + 30 * 32)};
    std::vector<uint8_t> scrambled = plain;
    scramble_bytes(scrambled, stamp);

    struct Case {
        const char* what;
        const char* file;
        std::vector<uint8_t> bytes;
        DumpOptions dump;
    };
    const Case cases[] = {
        {"plain", "C:\\T.VRC", plain, {}},
        {"CR LF line ends", "C:\\T.VRC", crlf, {}},
        {"no last line end", "C:\\T.VRC", unterminated, {}},
        {"scrambled", "C:\\T.VRL", scrambled, {true, stamp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = make_test_player();
        t->write_file(c.file, std::string(c.bytes.begin(), c.bytes.end()));
        // Must be the same moment as the stamp the bytes were scrambled with: load_course is given
        // only a path, so the file's time has to supply it.
        t->set_modified(c.file, CivilTime{1994, 3, 15, 10, 30, 0});
        const std::vector<uint8_t>& plain_bytes = c.dump.scrambled ? plain : c.bytes;
        const std::vector<std::string> dump = lines_of(disassemble_course(plain_bytes, c.dump));
        int commands = 0;
        for (const std::string& line : traced_run(*t, c.what)) {
            const size_t at = line.find(" @");
            // After eight columns and a space, a command line reads pPAGE.LINE @N, two spaces,
            // then the command. Marks are skipped, even the unknown command's with its own @,
            // since their first " p" is not at column 8.
            if (line.find(" p") != 8 || at == std::string::npos) continue;
            const size_t gap = line.find("  ", at);
            // In "p1.1 @9  G" starting at column 9, at is 13 and gap is 16, so one character from
            // column 15 is read: 9.
            const int source = std::stoi(line.substr(at + 2, gap - at - 2));
            ASSERT_GE(source, 1) << line;
            ASSERT_LE(size_t(source), dump.size()) << line;
            // The dump indents commands by four spaces, and its lines count from 1 where the
            // vector counts from 0.
            EXPECT_EQ("    " + line.substr(gap + 2), dump[size_t(source) - 1]) << line;
            ++commands;
        }
        EXPECT_EQ(commands, 9);  // B D (B D) G, G l x G: page 3 runs in the call only
    }
}

TEST(RunTrace, MarksShowTheWayOfTheCourse) {
    auto t = make_test_player();
    const std::vector<uint8_t> bytes = assembled(kCourse);
    t->write_file("C:\\T.VRC", std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> marks;
    for (const std::string& line : traced_run(*t, "plain")) {
        if (line.find(" p") == 8) {
            marks.push_back(line.substr(9, line.find(' ', 9) - 9));  // PAGE.LINE
        } else {
            marks.push_back(line.substr(9));
        }
    }
    const std::vector<std::string> expected = {
        ".. course C:\\T.VRC read",
        "p1.1",
        "p1.2",
        ">> call 3",
        "p3.1",
        "p3.2",
        "<< return",
        "p1.3",
        ">> page 2",
        "p2.1",
        ">> line 3",
        "p2.3",
        ".. picture C:\\GONE.PCX missing",
        "!! alert Datei nicht gefunden",
        "p2.4",
        "!! unknown command p2.4 @17",
        "p2.5",
        ">> end",
    };
    EXPECT_EQ(marks, expected);
}

// Another course: the trace says so, and its lines point into that course's dump.
TEST(RunTrace, AnotherCourseIsMarkedAndIndexed) {
    auto t = make_test_player();
    const std::vector<uint8_t> first = assembled(R"(version "3.02"
home ""
line2 ""
mode VGA

page player
    G go=course file="B.VRC"

end
)");
    const std::vector<uint8_t> second = assembled(R"(version "3.02"
home ""
line2 ""
mode VGA

page player
    B at=10,10 colour=2 size=50,50

page player
    B at=10,10 colour=3 size=50,50

end
)");
    t->write_file("C:\\T.VRC", std::string(first.begin(), first.end()));
    t->write_file("C:\\B.VRC", std::string(second.begin(), second.end()));
    std::vector<std::string> lines = traced_run(*t, "two courses");
    for (std::string& line : lines) line = line.substr(9);
    const std::vector<std::string> expected = {
        ".. course C:\\T.VRC read",
        "p1.1 @9  G go=course if=always file=\"B.VRC\"",
        ".. course C:\\B.VRC read",
        ">> course C:\\B.VRC",
        "p1.1 @9  B at=10,10 colour=2 mode=transparent pattern=none size=50,50 style=0 thickness=1 "
        "kind=plain",
        "p2.1 @12  B at=10,10 colour=3 mode=transparent pattern=none size=50,50 style=0 thickness=1 "
        "kind=plain",
    };
    EXPECT_EQ(lines, expected);
}

// False when the file is missing or does not decode, and rgb then stays as it was. The caller
// keeps x and y inside the picture.
bool pixel_at(const std::string& path, int x, int y, uint8_t rgb[3]) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set between the two calls: the first fills in the file's own format, the second converts to
    // the one asked for, here three bytes a pixel. Stride 0 means rows without padding.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
    const size_t at = (size_t(y) * image.width + size_t(x)) * 3;
    for (int k = 0; k < 3; ++k) rgb[k] = pixels[at + size_t(k)];
    return true;
}

// Page 1 never waits: its shot shows how it ended (red over green). Page 2 waits
// for a key: its shot is taken then, before the blue box that follows the key. Page 3
// ends the course: its shot is taken as the player ends.
TEST(PageShots, TakenAtTheFirstWaitOrAtThePagesEnd) {
    constexpr const char* kShots = R"(version "3.02"
home ""
line2 ""
mode VGA

page player
    B at=10,10 colour=green pattern=solid size=50,50
    B at=10,10 colour=red pattern=solid size=20,20

page player
    B at=10,10 colour=green pattern=solid size=50,50
    P tenths=100
    P tenths=100
    B at=10,10 colour=blue pattern=solid size=50,50

page player
    B at=10,10 colour=yellow pattern=solid size=50,50

end
)";
    auto t = make_test_player();
    const std::vector<uint8_t> bytes = assembled(kShots);
    t->write_file("C:\\T.VRC", std::string(bytes.begin(), bytes.end()));
    t->host.key_at(500, 0x1C0D);
    t->host.key_at(600, 0x1C0D);
    TempFolder shots;
    PageShots observer(shots.path());
    t->player.observer = &observer;
    std::string path = "C:\\T.VRC";
    ASSERT_GT(load_course(t->player, path), 0);
    reset_interpreter(t->player);
    run_course(t->player);
    observer.run_ends(t->player);
    EXPECT_EQ(observer.failures(), 0);

    struct Spot {
        const char* name;
        int x, y;
    };
    auto colour = [&](const Spot& s) {
        uint8_t rgb[3] = {};
        EXPECT_TRUE(pixel_at(shots.path() + "/" + s.name, s.x, s.y, rgb)) << s.name;
        return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
    };
    // Both boxes start at 10,10: the point 15,15 also lies in the red one of size 20,20, while
    // 50,50 is in the green one alone. Colours are compared with each other, not with fixed
    // values.
    const int red = colour({"0001-p001.png", 15, 15});
    const int green = colour({"0001-p001.png", 50, 50});
    EXPECT_NE(red, green) << "page 1 as it ended: red over green";
    EXPECT_EQ(colour({"0002-p002.png", 30, 30}), green) << "page 2 before the key";
    const int yellow = colour({"0003-p003.png", 30, 30});
    EXPECT_NE(yellow, green);
    EXPECT_NE(yellow, red);
    EXPECT_NE(yellow, 0);
    // A name holds the shot's running number, then the page. Another shot at page 2's second wait
    // would make page 3's the fourth.
    uint8_t rgb[3];
    EXPECT_FALSE(pixel_at(shots.path() + "/0004-p003.png", 0, 0, rgb)) << "one shot a page shown";
}

TEST(RunReport, StringsAreValidJson) {
    // The text with a NUL is built with its length of 9, because a plain literal would end at the
    // NUL. UTF-8 letters pass through unescaped.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "\"plain\""},
        {"a \"quote\"", "\"a \\\"quote\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {std::string("nul\0bell\x07", 9), "\"nul\\u0000bell\\u0007\""},
        {"Gr\xC3\xBC\xC3\x9F", "\"Gr\xC3\xBC\xC3\x9F\""},
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(json_string(text), json);
}

// A course that loops through its pages forever keeps the report's lists bounded.
TEST(RunReport, ListsKeepTheirFirstEntriesAndCountTheRest) {
    auto t = make_test_player();
    RunReport report;
    for (size_t i = 0; i < RunReport::kMostEntries + 5; ++i) report.page_begins(t->player, 0);
    const std::string json = report.json(124, 600000, true);
    size_t pages = 0;
    for (size_t at = json.find("{\"page\": "); at != std::string::npos;
         at = json.find("{\"page\": ", at + 1))
        ++pages;
    EXPECT_EQ(pages, RunReport::kMostEntries);
    // The \n pins the number: without it, 50 would match too.
    EXPECT_NE(json.find("\"left_out\": 5\n"), std::string::npos);
    EXPECT_NE(json.find("\"time_limit_reached\": true,"), std::string::npos);
}

}  // namespace
}  // namespace vorlane
