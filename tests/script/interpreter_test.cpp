#include "script/interpreter.h"

#include <gtest/gtest.h>

#include "course/descriptions.h"
#include "script/command_table.h"
#include "support/course_builder.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

constexpr uint16_t kCtrlSWord = 0x1F13;

// A course whose 'p' lines leave their number in pace_delay, so the last one that
// ran can be seen afterwards.
std::string pacing(int ms) {
    return Cmd('p').at(1, base96(ms));
}

TEST(Interpreter, RunsEveryLineOfEveryPageToTheEndMarker) {
    auto t = make_test_player();
    Player& p = t->player;
    t->load_text(
        CourseBuilder().page().line(pacing(1)).line(pacing(2)).page().line(pacing(3)).build());
    EXPECT_EQ(run_course(p), 1);
    EXPECT_EQ(p.interp.pace_delay, 3);
    EXPECT_EQ(p.interp.page_number, 2);
    EXPECT_EQ(p.course.text_from(p.interp.current_line), pacing(3));
}

TEST(Interpreter, FirstHeaderIsTheEndMarker) {
    auto t = make_test_player();
    t->load_text(CourseBuilder().build());
    EXPECT_EQ(run_course(t->player), 1);
    EXPECT_EQ(t->player.interp.page_number, 0);
}

TEST(Interpreter, HaltEndsThePageAtOnce) {
    auto t = make_test_player();
    Player& p = t->player;
    t->load_text(CourseBuilder().page().line(pacing(1)).line("H").line(pacing(2)).build());
    p.interp.erase_mode = 1;
    EXPECT_EQ(run_course(p), 0);
    EXPECT_EQ(p.interp.pace_delay, 1);
    EXPECT_EQ(p.interp.erase_mode, 0);
}

TEST(Interpreter, CtrlSStopsAfterTheRunningCommand) {
    auto t = make_test_player();
    Player& p = t->player;
    t->host.key_at(0, kCtrlSWord);
    t->load_text(CourseBuilder().page().line(pacing(1)).line(pacing(2)).build());
    EXPECT_EQ(run_course(p), 0);
    EXPECT_EQ(p.interp.pace_delay, 1);
    EXPECT_EQ(p.interp.last_key, kCtrlS);
}

TEST(Interpreter, OtherKeysBecomeLastKeyAndTheCourseGoesOn) {
    auto t = make_test_player();
    Player& p = t->player;
    t->host.key_at(0, 0x4800);  // cursor up: no character, scan code 0x48
    t->load_text(CourseBuilder().page().line(pacing(1)).line(pacing(2)).build());
    EXPECT_EQ(run_course(p), 1);
    EXPECT_EQ(p.interp.last_key, 256 + 0x48);
    EXPECT_EQ(t->machine.bios.keys_waiting(), 0);
}

TEST(Interpreter, PollKeyModes) {
    auto t = make_test_player();
    Player& p = t->player;
    Bios& bios = t->machine.bios;
    bios.push_key(0x1E61);
    EXPECT_EQ(poll_key(p, kTakeKey), 0);   // only Ctrl+S counts without kAnyKey
    EXPECT_EQ(poll_key(p, kAnyKey), 'a');  // counted, but left in the buffer
    EXPECT_EQ(bios.keys_waiting(), 1);
    EXPECT_EQ(poll_key(p, kTakeKey | kAnyKey), 'a');
    EXPECT_EQ(bios.keys_waiting(), 0);
    bios.push_key(kCtrlSWord);
    EXPECT_EQ(poll_key(p, kTakeKey), kCtrlS);
    bios.push_key(0x0000);  // a waiting zero word is taken out and gives 0
    EXPECT_EQ(poll_key(p, kTakeKey | kAnyKey), 0);
    EXPECT_EQ(bios.keys_waiting(), 0);
    t->host.key_at(100, 0x3B00);
    EXPECT_EQ(poll_key(p, kWaitKey | kAnyKey), 256 + 0x3B);
}

TEST(Interpreter, PacingIsResetAtEveryPageStart) {
    auto t = make_test_player();
    Player& p = t->player;
    t->load_text(CourseBuilder().page().line(pacing(500)).page().line("R").build());
    p.interp.current_line = 0;
    ASSERT_EQ(run_page(p), 1);
    EXPECT_EQ(p.interp.pace_delay, 500);
    p.interp.current_line = p.course.next_line(p.interp.current_line);
    ASSERT_EQ(run_page(p), 1);
    EXPECT_EQ(p.interp.pace_delay, 0);
}

TEST(Interpreter, DamagedCoursesEndInsteadOfHanging) {
    const std::string damaged[] = {
        // A line of blanks where the next page's header should be.
        "@MS3.02\n\n\n TXT\n  2@h\n" + pacing(7) + "\n   \n  1\n",
        // No end marker at all.
        "@MS3.02\n\n\n TXT\n  2@h\n" + pacing(7) + "\n",
        // Nothing after the version line.
        "@MS3.02",
    };
    for (const std::string& text : damaged) {
        auto t = make_test_player();
        t->host.set_time_limit_ms(60000);
        t->load_text(text);
        EXPECT_EQ(run_course(t->player), 1);
    }
}

TEST(Interpreter, UnknownLettersAreAcceptedSilently) {
    auto t = make_test_player();
    Player& p = t->player;
    t->load_text(CourseBuilder()
                     .page()
                     .line("Lsomewhere")
                     .line("R")
                     .line("Q")
                     .line("x")
                     .line(pacing(9))
                     .build());
    EXPECT_EQ(run_course(p), 1);
    EXPECT_EQ(p.interp.pace_delay, 9);
}

}  // namespace

// Every command the table runs has its fields described, and every described command
// has its row: a letter can be added to neither alone.
TEST(CommandTable, RowsAndDescriptionsNameTheSameLetters) {
    for (int letter = 0; letter < 256; ++letter)
        EXPECT_EQ(find_command(uint8_t(letter)) != nullptr, find_fields(uint8_t(letter)) != nullptr)
            << char(letter);
    for (const Command* c = commands_begin(); c != commands_end(); ++c)
        EXPECT_EQ(find_fields(uint8_t(c->letter))->letter, c->letter);
}

}  // namespace vorlane
