#include "course/line_index.h"

#include <gtest/gtest.h>

#include "script/flow_control.h"
#include "support/course_builder.h"
#include "support/found_label.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// The index answers what walking the text answers, and follows changes of the text.
TEST(LineIndex, FollowsChangesOfTheCourseText) {
    auto t = make_test_player();
    Player& p = t->player;
    t->load_text(
        CourseBuilder().mode("TXT").page().line("LONE").line("R").page().line("LTWO").build());
    const Pos first = *page_header(p, 1);
    const Pos second = *page_header(p, 2);
    EXPECT_FALSE(page_header(p, 3) && p.course.leading_number(*page_header(p, 3)) >= 2);
    p.interp.page_start = first;
    ASSERT_TRUE(line_of_page(p, 2));
    EXPECT_EQ(p.course.at(*line_of_page(p, 2)), 'R');
    EXPECT_FALSE(line_of_page(p, 3));
    EXPECT_FALSE(line_of_page(p, -1));

    ASSERT_EQ(found_label(p, 0, "TWO"), (FoundLabel{1, 1, 2}));

    // The first page's count shrinks to two lines: its 'R' is no longer its line, and
    // the second page now starts where the 'R' stands.
    p.course.set(first + 2, '2');
    ASSERT_EQ(p.course.leading_number(first), 2);
    EXPECT_FALSE(line_of_page(p, 2));
    EXPECT_EQ(*page_header(p, 2), p.course.next_line(p.course.next_line(first)));
    EXPECT_NE(*page_header(p, 2), second);

    // A label renamed in place is found under its new name only.
    p.course.set(p.course.next_line(second) + 1, 'X');
    int index = 0, page = 0;
    EXPECT_EQ(find_label(p, 0, "TWO", index, page), 0);
    EXPECT_EQ(find_label(p, 0, "XWO", index, page), 1);
}

// The numbered lines answer a label search as the walk from its line does: from the
// start and from every position, for labels that repeat, are missing, or are empty, in
// courses with and without an end marker.
TEST(LineIndex, LabelSearchesAreTheWalks) {
    const std::string courses[] = {
        CourseBuilder()
            .page()
            .line("LONE")
            .line("MA=1")
            .page()
            .line("LTWO")
            .line("LONE")
            .page()
            .line("L")
            .line("R")
            .build(),
        "@MS3.02\n\n\n VGA\n  3@h\nLONE\n 7\nLTWO\n  1@\nLONE\n",
        "@MS3.02\n\n\n VGA\n  2@h\nLX\n  2@h\nLONE\n",  // no end marker
    };
    const char* const names[] = {"ONE", "TWO", "X", "", "NONE"};
    for (const std::string& course : courses) {
        auto t = make_test_player();
        t->load_text(course);
        Player& p = t->player;
        const Pos first = *page_header(p, 1);
        for (Pos from = 0; from <= p.course.text_end; ++from) {
            for (const char* name : names) {
                SCOPED_TRACE(course + " from " + std::to_string(from) + " " + name);
                const auto indexed = p.line_index.find_label(p.course, from, first, name);
                const auto walked = LineIndex::walk_label(p.course, from, first, name);
                EXPECT_EQ(indexed.found, walked.found);
                EXPECT_EQ(indexed.headers, walked.headers);
                EXPECT_EQ(indexed.lines, walked.lines);
            }
        }
    }
}

}  // namespace
}  // namespace vorlane
