/*
 * Compares the field table generated from the command descriptions with the one in the course
 * format's document, and checks single rows of it. It also probes which command letters count as
 * starting with a point or holding a number as target.
 */
#include "course/field_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "course/descriptions.h"

namespace vorlane {
namespace {

// The markers must match the document exactly, including the line feed that ends the first one.
constexpr char kBegin[] = "<!-- fields from the command descriptions: begin -->\n";
constexpr char kEnd[] = "<!-- fields from the command descriptions: end -->";

// The course format's document shows the fields exactly as the descriptions give them.
TEST(FieldTable, TheDocumentShowsTheDescriptions) {
    std::ifstream in(std::string(VORLANE_SOURCE_DIR) + "/docs/course-format.md");
    ASSERT_TRUE(in);
    std::stringstream doc;
    doc << in.rdbuf();
    const std::string text = doc.str();
    const size_t begin = text.find(kBegin), end = text.find(kEnd);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // sizeof counts the closing NUL of the array, hence the -1; the text compared starts right
    // behind the first marker and ends right before the second.
    const std::string shown =
        text.substr(begin + sizeof kBegin - 1, end - begin - (sizeof kBegin - 1));
    const std::string wanted = field_table_markdown();
    if (shown != wanted) {
        // The wanted table goes to the build directory, so a failing test leaves the source tree
        // unchanged.
        const std::string out = std::string(VORLANE_BINARY_DIR) + "/course-format-fields.md";
        std::ofstream(out) << wanted;
        FAIL() << "docs/course-format.md does not show the command descriptions; the table "
                  "they give is in "
               << out << ", to copy between the markers";
    }
}

TEST(FieldTable, NamesEveryFieldWithItsPositionAndEncoding) {
    const std::string t = field_table_markdown();
    EXPECT_NE(t.find("| **`B` box** | | | | | draws a box: plain, double frame, with shadow or "
                     "rounded |\n| | `at` | 1 | point | needed | "),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("| | `colour` | 5 | colour | =1 | "), std::string::npos) << t;
    // The file name applies only to go kinds 4 and 6, which are course and course_label.
    EXPECT_NE(t.find("| | `file` | 19 | text | needed; go 4,6 | "), std::string::npos) << t;
    EXPECT_NE(t.find("| | `pad4` | 4 | pad 3 | if not 1,2,3,4 | "), std::string::npos) << t;
    EXPECT_NE(t.find("kind: `plain` 0, `double` 1, `shadow` 2, `rounded` 3 |"), std::string::npos)
        << t;
}

// The kinds of lines 'I' X, Y and O write into, as the descriptions give them.
TEST(FieldTable, LinesWithAPointOrANumberTarget) {
    // All 256 byte values are tried in rising order, so the expected strings list capitals before
    // small letters, and a letter added to the descriptions must be inserted in that order.
    std::string point, target;
    for (int c = 0; c < 256; ++c) {
        if (begins_with_point(uint8_t(c))) point += char(c);
        if (holds_number_target(uint8_t(c))) target += char(c);
    }
    EXPECT_EQ(point, "ABCEFWXZblv");
    EXPECT_EQ(target, "DGI");
}

}  // namespace
}  // namespace vorlane
