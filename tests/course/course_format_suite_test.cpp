// Every course that the project holds goes through the readable format unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "course/course_format.h"
#include "support/course_builder.h"

namespace vorlane {
namespace {

// Binary mode keeps carriage returns and other bytes as they are in the file, which the byte
// comparison depends on. A file that cannot be opened reads as empty.
std::string read_all(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Goes from bytes to text and back, and compares the bytes. ASSERT_TRUE returns from this helper
// only, so after a failure the caller's loop still goes on to the next file; it also requires the
// helper to return void.
void expect_round_trip(const std::vector<uint8_t>& bytes, const std::string& what) {
    Assembly again;
    FormatError e;
    ASSERT_TRUE(assemble_course(disassemble_course(bytes), again, e)) << what << ": " << e.text();
    EXPECT_EQ(again.bytes, bytes) << what;
}

// Course sources (.vrs) and course files (.VRC, .VRL already descrambled or not) anywhere
// under tests/ and examples/.
TEST(CourseFormatSuite, EveryCourseOfTheProjectRoundTrips) {
    int sources = 0;
    for (const char* top : {"tests", "examples"}) {
        std::filesystem::path root = std::filesystem::path(VORLANE_SOURCE_DIR) / top;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::string ext = entry.path().extension().string();
            // Lower case lets .VRC and .vrc match alike. The cast matters because tolower is
            // undefined for negative values, which a plain char above 127 can have.
            for (char& c : ext) c = char(std::tolower(uint8_t(c)));
            std::string text = read_all(entry.path());
            if (ext == ".vrs") {
                Assembly a;
                FormatError e;
                ASSERT_TRUE(assemble_course(text, a, e)) << entry.path() << ": " << e.text();
                // A source is assembled first and its bytes make the trip; the source text itself
                // is not compared with the dump.
                expect_round_trip(a.bytes, entry.path().string());
                ++sources;
            } else if (ext == ".vrc" || ext == ".vrl") {
                expect_round_trip(std::vector<uint8_t>(text.begin(), text.end()),
                                  entry.path().string());
            }
        }
    }
    // Without this the test would pass having checked nothing, for instance when neither directory
    // exists under VORLANE_SOURCE_DIR.
    EXPECT_GE(sources, 1);  // the demo course at least
}

// Courses as the unit tests build them.
TEST(CourseFormatSuite, BuiltCoursesRoundTripReadably) {
    // Offsets count from the command letter at 0. A point takes four bytes, so the one at 1 is
    // followed by offset 5 and the one at 8 by offset 12.
    std::string text = CourseBuilder()
                           .page("h")
                           .line(Cmd('B')
                                     .at(1, point(10, 20))
                                     .at(5, small(2))
                                     .at(6, small(0))
                                     .at(7, small(9))
                                     .at(8, point(100, 50))
                                     .at(12, small(1))
                                     .at(13, small(2)))
                           .line("p" + base96(500))
                           .page("e")
                           .line(Cmd('G').at(1, pair(5, 0)).text(7, "LABEL"))
                           .line(Cmd('L').text(1, "LABEL"))
                           .build("\r\n");
    std::vector<uint8_t> bytes(text.begin(), text.end());
    expect_round_trip(bytes, "built course");
    std::string dump = disassemble_course(bytes);
    // The text must name the line ends, since the assembler has only the text from which to give
    // back the same bytes.
    EXPECT_NE(dump.find("line-ends crlf"), std::string::npos);
    EXPECT_NE(dump.find("B at=10,20 colour=2 mode=opaque pattern=2 size=100,50 style=0 "
                        "thickness=1 kind=shadow"),
              std::string::npos)
        << dump;
    // The number written in base 96 has to appear in decimal.
    EXPECT_NE(dump.find("p ms=500"), std::string::npos) << dump;
    EXPECT_NE(dump.find("G go=label if=always label=\"LABEL\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("raw"), std::string::npos) << dump;
}

}  // namespace
}  // namespace vorlane
