// Recovering the time stamp of a scrambled course from its bytes.
#include "course/stamp_recovery.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vorlane {
namespace {

std::vector<uint8_t> bytes_of(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::vector<uint8_t> demo_course() {
    std::ifstream in(std::string(VORLANE_BINARY_DIR) + "/share/vorlane/demo/DEMO.VRC",
                     std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

const char kSmall[] =
    "@MS3.02\n\n\n VGA\n  3@h\nW@J@J! \"Ae@^  VORLANE Gr\x81\xE1"
    "e \x10    \x11\nG# \n  1@\n";

TEST(StampRecovery, FindsTheStampACourseWasScrambledWith) {
    const std::vector<uint8_t> demo = demo_course();
    ASSERT_TRUE(reads_as_course(demo));
    std::string crlf;
    for (char c : std::string(kSmall)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const char* stamps[] = {"1994-03-15T10:30:00", "1980-01-01T00:00:00", "2107-12-31T23:59:58",
                            "2026-12-30T10:38:08", "1999-10-31T02:01:02"};
    for (const std::vector<uint8_t>& course : {demo, bytes_of(kSmall), bytes_of(crlf)}) {
        for (const char* text : stamps) {
            SCOPED_TRACE(text);
            DosStamp stamp;
            ASSERT_TRUE(parse_stamp(text, stamp));
            std::vector<uint8_t> scrambled = course;
            scramble_bytes(scrambled, stamp);
            std::vector<DosStamp> found = recover_stamps(scrambled);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(stamp_text(found[0]), text);
        }
    }
}

TEST(StampRecovery, OnlyAWholeCourseCounts) {
    const struct {
        const char* what;
        std::string bytes;
    } kNotCourses[] = {
        {"empty", ""},
        {"no '@'", "MS3.02\n\n\n VGA\n  1@\n"},
        {"no end marker", "@MS3.02\n\n\n VGA\n  2@h\nH\n"},
        {"a command before the first page", "@MS3.02\n\n\n VGA\nH\n  1@\n"},
        {"a line that is no page header", "@MS3.02\n\n\n VGA\n  2@h\nH\n\n  1@\n"},
        {"a control byte", "@MS3.02\n\n\n VGA\n  2@h\nH\x01\n  1@\n"},
        {"a carriage return inside a line", "@MS3.02\n\n\n VGA\n  2@h\nH\rx\n  1@\n"},
    };
    for (const auto& c : kNotCourses) EXPECT_FALSE(reads_as_course(bytes_of(c.bytes))) << c.what;
    EXPECT_TRUE(reads_as_course(bytes_of(kSmall)));
    // A file too short to hold a course has no stamp to find.
    EXPECT_TRUE(recover_stamps(bytes_of("@MS3")).empty());
    std::vector<uint8_t> noise(4000);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t(i * 7919 >> 3);
    EXPECT_TRUE(recover_stamps(noise).empty());
}

}  // namespace
}  // namespace vorlane
