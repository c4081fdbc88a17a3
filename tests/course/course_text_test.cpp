/*
 * Checks that CourseText, a view of a buffer owned by the caller, reads zero outside its capacity
 * and leaves the final NUL alone. It also checks how the number at the start of a header is read.
 */
#include "course/course_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlane {
namespace {

TEST(CourseText, ReadsOutsideTheBufferGiveZero) {
    std::vector<uint8_t> buffer(CourseText::kCapacity, 'x');
    buffer.back() = 0;
    CourseText text;
    text.attach(buffer.data());
    EXPECT_EQ(text.at(CourseText::kCapacity - 2), 'x');
    EXPECT_EQ(text.at(CourseText::kCapacity), 0);
    EXPECT_EQ(text.at(0xFFFFFFFF), 0);
    text.set(CourseText::kCapacity - 1, 'y');  // the terminating NUL stays
    EXPECT_EQ(text.at(CourseText::kCapacity - 1), 0);
}

TEST(CourseText, LeadingNumberOfHeaders) {
    std::vector<uint8_t> buffer(CourseText::kCapacity, 0);
    const char* lines[] = {"  4@ab", "1", "", "-7", "x3"};
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // 4@ab" gives 4; without digits the result is 0.
    const int expected[] = {4, 1, 0, -7, 0};
    CourseText text;
    text.attach(buffer.data());
    for (int i = 0; i < 5; ++i) {
        std::fill(buffer.begin(), buffer.end(), 0);
        std::copy(lines[i], lines[i] + std::char_traits<char>::length(lines[i]), buffer.begin());
        EXPECT_EQ(text.leading_number(0), expected[i]) << lines[i];
    }
}

}  // namespace
}  // namespace vorlane
