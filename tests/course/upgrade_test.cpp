#include "course/upgrade.h"
#include "script/loader.h"

#include <gtest/gtest.h>

#include "support/test_machine.h"

namespace vorlane {
namespace {

// The course text from the buffer's start to text_end, NULs shown as '\n'.
std::string text_of(const Player& p) {
    std::string s(reinterpret_cast<const char*>(p.course.data()), p.course.text_end);
    for (char& c : s)
        if (c == 0) c = '\n';
    return s;
}

std::string upgraded(const std::string& text, int expected_result = 1) {
    auto t = make_test_player();
    t->load_text(text);
    EXPECT_EQ(upgrade_course(t->player.course), expected_result) << text;
    return text_of(t->player);
}

TEST(Upgrade, CurrentCoursesStayAsTheyAre) {
    for (const char* version : {"3.01", "3.02", "3.10"}) {
        std::string text =
            std::string("@MS") + version + "\n\n\n VGA\n  3xhh\nMA5\nB      \x23\n  1\n";
        EXPECT_EQ(upgraded(text, 0), text) << version;
    }
}

TEST(Upgrade, AssignmentsGetTheirEqualsSign) {
    // Both old assignments are rewritten; the string assignment and the end marker
    // stay intact and move up.
    EXPECT_EQ(upgraded("@MS3.00\n\n\n VGA\n  4xhh\nMA5\nMB$=A$\nmC7\n  1\n"),
              "@MS3.00\n\n\n VGA\n  4@hh\nMA=5\nMB$=A$\nMC=7\n  1\n");
    // Too short for an '=' or already holding one.
    EXPECT_EQ(upgraded("@MS3.00\n\n\n VGA\n  3xhh\nMA\nMA=1\n  1\n"),
              "@MS3.00\n\n\n VGA\n  3@hh\nMA\nMA=1\n  1\n");
}

TEST(Upgrade, FieldRewrites) {
    struct Case {
        const char* line;
        const char* after;
    } cases[] = {
        {"B      #x", "B      Cx"},  // low two bits 11: kind becomes 'C'
        {"b      '", "b      C"},
        {"B      !", "B      !"},
        {"W      !", "W      \""},  // low bits 01 become 10
        {"w      !", "w      !"},   // only the capital 'W'
        {"l12345678", "l1234!6A8"},
        {"a \x3F\x4F\x5F !\x7F", "a 5J_  \x89"},  // groups of 7; levels 0, 21, 42, 63
        {"l123", "l123"},                         // fields past a short line's end stay untouched
    };
    for (const Case& c : cases) {
        std::string text = std::string("@MS2.10\n\n\n EGA\n  2@hh\n") + c.line + "\n  1\n";
        std::string want = std::string("@MS2.10\n\n\n EGA\n  2@hh\n") + c.after + "\n  1\n";
        EXPECT_EQ(upgraded(text), want) << c.line;
    }
}

TEST(Upgrade, PaletteGroupRunningOverTheLineEnd) {
    // The second group has only three characters inside the line.
    EXPECT_EQ(
        upgraded("@MS3.00\n\n\n VGA\n  2@hh\na\x30\x30\x30\x30\x30\x30\x30\x30\x7F\x7F\n  1\n"),
        "@MS3.00\n\n\n VGA\n  2@hh\na\x30"
        "555555"
        "\x30\x89\x89\n  1\n");
}

TEST(Upgrade, CourseThatWouldOutgrowTheBufferIsLeftAsLoaded) {
    auto t = make_test_player();
    // Two old assignments, the rest of the buffer filled up to one byte short of
    // the room both '=' signs need.
    std::string head = "@MS3.00\n\n\n VGA\n  4@hh\nMA5\nMB6\nL";
    std::string tail = "\n  1\n";
    std::string filler(CourseText::kCapacity - 1 - head.size() - tail.size() - 1, 'x');
    std::string text = head + filler + tail;
    t->load_text(text);
    ASSERT_EQ(t->player.course.text_end, CourseText::kCapacity - 2);
    EXPECT_EQ(upgrade_course(t->player.course), -1);
    EXPECT_EQ(text_of(t->player), text);
    EXPECT_EQ(t->player.course.at(CourseText::kCapacity - 1), 0);
}

TEST(Upgrade, VersionStepSetsVersion302) {
    for (auto [version, is302] :
         {std::pair{"3.01", false}, {"3.02", true}, {"3.0", false}, {"3.1", true}}) {
        auto t = make_test_player();
        t->load_text(std::string("@MS") + version + "\n\\KURS.VRC\n\n VGA\n  1\n");
        version_step(t->player);
        EXPECT_EQ(t->player.shell.version_302, is302) << version;
    }
}

}  // namespace
}  // namespace vorlane
