/*
 * Tests the test support itself: the buffers and drives a new player comes with, the lines
 * load_text makes, and the bytes the course builder writes for its fields.
 */
#include "support/test_machine.h"

#include <gtest/gtest.h>

#include "player/buffers.h"
#include "support/course_builder.h"

namespace vorlane {
namespace {

TEST(TestPlayer, ComesWithBuffersAndDrives) {
    auto t = make_test_player();
    Player& p = t->player;
    ASSERT_NE(p.course.data(), nullptr);
    EXPECT_NE(font_arena(p), nullptr);
    EXPECT_NE(scratch_buffer(p), nullptr);
    t->write_file("C:\\A.TXT", "hello");
    // Written in capitals and read in small letters, since DOS names ignore case.
    EXPECT_EQ(t->read_file("c:\\a.txt"), "hello");
    EXPECT_TRUE(t->machine.dos.directory_exists("Z:\\VRFONTS"));
}

TEST(TestPlayer, LoadTextMakesNulTerminatedLines) {
    auto t = make_test_player();
    std::string text = CourseBuilder().page().line(Cmd('B').at(1, point(1, 2))).build();
    t->load_text(text);
    CourseText& c = t->player.course;
    EXPECT_EQ(c.text_from(0), "@MS3.02");
    // Four steps pass the four header lines and reach the page's own line, whose number 2 counts
    // that line and the one command.
    Pos page = c.next_line(c.next_line(c.next_line(c.next_line(0))));
    EXPECT_EQ(c.leading_number(page), 2);
    EXPECT_EQ(c.text_from(c.next_line(page)), "B@A@B");
}

TEST(CourseBuilder, EncodesFieldsAsThePlayerDecodesThem) {
    // Each character carries 6 bits above '@': 15 * 64 + 63 = 1023.
    EXPECT_EQ(num10(0), "@@");
    EXPECT_EQ(num10(1023), "O\x7F");
    // Digits count from the blank: 1 * 96 + 0 = 96.
    EXPECT_EQ(base96(96), "! ");
    EXPECT_EQ(base96(9215), "\x7F\x7F");
    EXPECT_EQ(small(15), "/");
    EXPECT_EQ(pair(2, 3), small(15));
    EXPECT_EQ(CourseBuilder::header(12), " 12@");
}

}  // namespace
}  // namespace vorlane
