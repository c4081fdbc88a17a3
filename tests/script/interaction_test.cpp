#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "course/encodings.h"
#include "devices/video_modes.h"
#include "expr/vars.h"
#include "frontend/input_script.h"
#include "gfx/font_file_builder.h"
#include "gfx/fonts.h"
#include "player/draw_state.h"
#include "script/interaction_fields.h"
#include "script/interpreter.h"
#include "support/course_builder.h"
#include "support/run_command.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// A 'W' line at (x, y) in the test font: colour 1 (black) in write mode 2, left-aligned
// unless v13 says otherwise.
std::string w_line(const std::string& text, int x = 10, int y = 10, int v13 = 0, int mode = 2) {
    return Cmd('W')
        .at(1, point(x, y))
        .at(5, small(1))
        .at(6, small(0))
        .at(7, small(mode))
        .at(8, point(300, 20))
        .at(12, small(0))
        .at(13, small(v13))
        .at(14, "TEST    ")
        .text(22, text);
}

std::string i_line(char sub, int target, char var = 'A') {
    return Cmd('I').at(1, std::string(1, sub)).at(2, base96(target)).at(4, std::string(1, var));
}

// A 'b' line: a button area from (x, y), w x h, with its action from position 14.
std::string b_line(int x, int y, int w, int h, const std::string& action) {
    return Cmd('b')
        .at(1, point(x, y))
        .at(5, small(1))
        .at(6, small(0))
        .at(7, small(2))
        .at(8, point(w, h))
        .at(12, small(1))
        .at(13, small(0))
        .text(14, action);
}

// 'D' running line n of the page.
std::string do_line(int n) {
    return Cmd('D').at(1, pair(1, 0)).at(2, base96(n));
}

const std::string kField5 =
    "ab\x10"
    "     \x11"
    "ba";  // a field of five blanks

struct Interaction : ::testing::Test {
    Interaction() {
        t->host.set_time_limit_ms(60000);  // a wait the input never ends fails the test
        p.shell.mode_allowed = 0x0F;
        EXPECT_EQ(set_video_mode(p, "VGA"), 1);
        // Glyphs 3 pixels wide, solid; the blank has no ink.
        FontFileBuilder font;
        for (int c : std::string("0123456789.+-abcdefghijklmnopqrstuvwxyzN")) font.solid(c, 3);
        font.glyph(' ', 3, std::vector<std::string>(8, "..."));
        t->write_file("Z:\\VRFONTS\\TEST.VRF", font.build());
    }

    // One page of these lines; lines[i] is the position of the page's line i (0: header).
    void page(const std::vector<std::string>& commands) {
        CourseBuilder b;
        b.page();
        for (const std::string& c : commands) b.line(c);
        t->load_text(b.build());
        go_to_first_page(p);
        lines.clear();
        Pos at = p.interp.page_start;
        for (size_t i = 0; i <= commands.size(); ++i, at = p.course.next_line(at))
            lines.push_back(at);
    }
    std::string line(int i) const { return p.course.text_from(lines[size_t(i)]); }
    void input(const std::string& script) {
        std::vector<InputEvent> events;
        std::string error;
        ASSERT_TRUE(parse_input_script(script, "test", events, error)) << error;
        schedule_input(t->host, events);
    }
    int run(int i) { return int(run_command(p, lines[size_t(i)])); }
    std::string field_of(int i) {
        const FieldBounds f = field_bounds(p.course, lines[size_t(i)]);
        std::string s;
        for (Pos k = f.start; k <= f.end; ++k) s += char(p.course.at(lines[size_t(i)] + k));
        return s;
    }
    int pixel(int x, int y) { return p.m.gfx.get_pixel(x, y); }
    bool any_ink(int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (pixel(x, y) != 0) return true;
        return false;
    }

    std::unique_ptr<TestPlayer> t = make_test_player();
    Player& p = t->player;
    std::vector<Pos> lines;
};

TEST(FieldBounds, StartAndEndBytes) {
    struct Case {
        std::string text;  // from position 22
        Pos start, end;
        bool marked;
    };
    const Case cases[] = {
        {"ab\x10xyz\x11"
         "cd",
         25, 27, true},
        {"abc", 22, 24, false},       // no marks: the whole text
        {"ab\x10xyz", 25, 27, true},  // no end byte: to the line's end
        {"abc\x11"
         "d",
         22, 24, false},
        {"\x10\x11", 23, 22, true},  // empty
        {"a\x11"
         "b\x10"
         "cd",
         26, 22, true},  // end before start: empty
        {"\x10"
         "a\x10"
         "b\x11\x11",
         23, 25, true},       // the first of each counts
        {"", 22, 21, false},  // no text at all
    };
    for (const Case& c : cases) {
        CourseText t;
        std::vector<uint8_t> buffer(CourseText::kCapacity, 0);
        t.attach(buffer.data());
        const std::string l = w_line(c.text) + std::string(1, '\0') + "next\x10line";
        for (size_t i = 0; i < l.size(); ++i) t.set(Pos(i), uint8_t(l[i]));
        const FieldBounds f = field_bounds(t, 0);
        EXPECT_EQ(f.start, c.start) << c.text;
        EXPECT_EQ(f.end, c.end) << c.text;
        EXPECT_EQ(f.marked(), c.marked) << c.text;
    }
    // A line that ends before its text has an empty field, whatever follows it.
    CourseText t;
    std::vector<uint8_t> buffer(CourseText::kCapacity, 0);
    t.attach(buffer.data());
    const std::string l = std::string("Wshort") + '\0' + std::string(30, 'x');
    for (size_t i = 0; i < l.size(); ++i) t.set(Pos(i), uint8_t(l[i]));
    EXPECT_TRUE(field_bounds(t, 0).empty());
}

TEST_F(Interaction, FiveDigitsFillAFieldOfFiveAndBackspaceTakesTheLastBack) {
    page({w_line(kField5), i_line('P', 1)});
    input("10 type \"123456\"\n+20 key Backspace\n+20 key Enter\n");
    EXPECT_EQ(run(2), 1);
    EXPECT_EQ(field_of(1), "1234 ");
    EXPECT_DOUBLE_EQ(p.vars.numeric_vars[0], 1234.0);
    EXPECT_EQ(p.vars.numeric_set[0], 1);
    // "ab" then four digits, each 3 + 1 pixels: the fifth place (x 34-36) is blank
    // again, the fourth (30-32) inked; the rest of the line follows the field.
    EXPECT_NE(pixel(30, 12), 0);
    EXPECT_FALSE(any_ink(33, 10, 37, 17));
    EXPECT_NE(pixel(38, 12), 0);  // "ba" after five places of 4 pixels
    EXPECT_NE(pixel(44, 12), 0);
    EXPECT_FALSE(any_ink(45, 10, 70, 17));
}

TEST_F(Interaction, ANumberFieldTakesDigitsAndSignsOnly) {
    page({w_line(kField5), i_line('P', 1)});
    input("10 type \"1x2 \"\n+5 key Left\n+5 key F1\n+5 key Ctrl+Break\n+5 key Enter\n");
    run(2);
    EXPECT_EQ(field_of(1), "12   ");
    EXPECT_DOUBLE_EQ(p.vars.numeric_vars[0], 12.0);
    EXPECT_EQ(line(1), w_line("ab\x10"
                              "12   \x11"
                              "ba"));

    page({w_line(kField5), i_line('P', 1)});
    input("100 type \"-1.5e\"\n+5 key Enter\n");
    run(2);
    EXPECT_EQ(field_of(1), "-1.5 ");
}

TEST_F(Interaction, ATextFieldTakesEveryKeyWithACharacter) {
    page({w_line(kField5), i_line('T', 1, 'N')});
    input("10 type \"a B\"\n+5 key Esc\n+5 key Home\n+5 key Enter\n");
    run(2);
    EXPECT_EQ(field_of(1), "a B\x1B ");
    EXPECT_EQ(var_string(p.vars, 'N'), "a B\x1B");
}

TEST_F(Interaction, EnterInAnEmptyTextFieldAndSOfAllBlanks) {
    page({w_line(kField5), i_line('T', 1, 'N'), i_line('S', 1, 'M')});
    p.vars.string_vars['N' - 'A'].assign("old");
    input("10 key Enter\n");
    run(2);
    EXPECT_EQ(var_string(p.vars, 'N'), "");
    run(3);
    EXPECT_EQ(var_string(p.vars, 'M'), " ");
}

TEST_F(Interaction, TheStopKeyEndsTypingLikeEnterAndTheCourseGoesOn) {
    page({w_line(kField5), i_line('P', 1, 'a')});
    input("10 type \"7\"\n+5 key Ctrl+S\n");
    EXPECT_EQ(run(2), 1);
    EXPECT_EQ(p.vars.flag_vars[0], 1);
}

TEST_F(Interaction, TypingMakesTheLineLeftAlignedForGoodAndRecordsItsBackground) {
    // Spacing 2 and centred (2 * 6 + 3) become spacing 2, left (2 * 6).
    page({w_line("x\x10"
                 "  \x11",
                 10, 10, 15),
          i_line('T', 1, 'N')});
    p.m.gfx.set_colour(p.draw.colour_map[4]);
    p.m.gfx.rectangle(Gfx::kFilled, 0, 0, 100, 30);  // blue beneath
    input("10 type \"k\"\n+5 key Enter\n");
    run(2);
    EXPECT_EQ(p.course.at(lines[1] + 13), 32 + 12);
    EXPECT_EQ(p.course.at(lines[1] + 6), 32 + 4);
    // "x" at 10-12, then the cursor place, "k" at 15-17 in black.
    EXPECT_EQ(pixel(15, 12), p.draw.colour_map[1]);
}

TEST_F(Interaction, TheCursorIsGoneAfterTyping) {
    page({w_line("\x10"
                 "   \x11"),
          i_line('T', 1, 'N')});
    input("10 key Enter\n");
    run(2);
    EXPECT_FALSE(any_ink(0, 0, 100, 30));
}

TEST_F(Interaction, XorLinesEraseTypedCharactersByDrawingThemAgain) {
    page({w_line(kField5, 10, 10, 0, 3), i_line('P', 1)});
    execute_line(p, lines[1]);  // on the screen before, as a course shows it
    input("10 type \"98\"\n+5 key Backspace\n+5 key Backspace\n+5 key Enter\n");
    run(2);
    EXPECT_EQ(field_of(1), "     ");
    EXPECT_FALSE(any_ink(18, 10, 37, 17));
    EXPECT_NE(pixel(10, 12), 0);  // "ab" and "ba" are still there
    EXPECT_NE(pixel(38, 12), 0);
}

TEST_F(Interaction, TakingAValueReadsTheFieldsStart) {
    struct Case {
        std::string field;
        char var;
        double number;  // for 'A'
        int flag;       // for 'a'
    };
    const Case cases[] = {
        {"  -12.5e1xyz", 'A', -125.0, 0},
        {"+.5", 'A', 0.5, 0},
        {"abc", 'A', 0.0, 0},
        {"0x10", 'A', 0.0, 0},  // no hex numbers
        {"  7", 'a', 0, 1},
        {"0", 'a', 0, 0},
        {"-0009", 'a', 0, 1},
        {"65536", 'a', 0, 0},  // the low 16 bits of the integer
        {"", 'a', 0, 0},       // an empty field changes nothing
    };
    for (const Case& c : cases) {
        page({w_line("\x10" + c.field + "\x11"), i_line('C', 1, c.var)});
        p.vars.flag_vars[0] = 9;
        p.vars.numeric_vars[0] = 3;
        run(2);
        if (c.var == 'A') {
            EXPECT_DOUBLE_EQ(p.vars.numeric_vars[0], c.field.empty() ? 3 : c.number) << c.field;
        } else {
            EXPECT_EQ(p.vars.flag_vars[0], c.field.empty() ? 9 : c.flag) << c.field;
        }
    }
}

TEST_F(Interaction, ShowingANumber) {
    struct Case {
        double value;
        int width;
        std::string field;
    };
    const Case cases[] = {
        {1234567.5, 6, "123456"},
        {5000000000.0, 11, "999999999  "},
        {-5000000000.0, 13, "-5e+009      "},
        {1e-20, 11, "1e-020     "},
        {12.0, 3, "12 "},
        {0.1, 14, "0.1           "},
    };
    for (const Case& c : cases) {
        page({w_line("\x10" + std::string(size_t(c.width), 'x') + "\x11"), i_line('V', 1)});
        p.vars.numeric_vars[0] = c.value;
        run(2);
        EXPECT_EQ(field_of(1), c.field) << c.value;
    }
    page({w_line("\x10"
                 "xxxx\x11"),
          i_line('V', 1, 'f')});
    p.vars.flag_vars[5] = 200;
    run(2);
    EXPECT_EQ(field_of(1), "200 ");
}

TEST_F(Interaction, ShowingATextAndRedrawingLinesAlreadyShown) {
    page({w_line("\x10"
                 "xxxxx\x11"),
          i_line('W', 1, 'Q'), i_line('W', 4, 'Q'),
          w_line("\x10"
                 "yyy\x11",
                 10, 40)});
    p.vars.string_vars['Q' - 'A'].assign("abcdefg");
    execute_line(p, lines[1]);
    ASSERT_TRUE(any_ink(10, 10, 40, 17));
    run(2);
    EXPECT_EQ(field_of(1), "abcde");
    // The earlier line was drawn again with its new contents: "a" then "bcde".
    EXPECT_NE(pixel(10, 12), 0);
    EXPECT_FALSE(any_ink(10, 40, 40, 47));  // the later line is not drawn by 'I'
    p.vars.string_vars['Q' - 'A'].assign("z");
    run(3);
    EXPECT_EQ(field_of(4), "z  ");
    EXPECT_FALSE(any_ink(10, 40, 40, 47));
}

TEST_F(Interaction, ClearingFieldsBlanksMarkedFieldsOnly) {
    page({w_line("a\x10"
                 "bc\x11"
                 "a"),
          w_line("whole"), i_line('E', 0),
          w_line("\x10"
                 "later\x11",
                 10, 40)});
    execute_line(p, lines[1]);
    execute_line(p, lines[2]);
    p.interp.last_key = 65;
    run(3);
    EXPECT_EQ(p.interp.last_key, 0);
    EXPECT_EQ(field_of(1), "  ");
    EXPECT_EQ(field_of(2), "whole");
    EXPECT_EQ(field_of(4), "     ");
    // Line 1 drawn again: "a", two blanks, "a" (x 10-12 and 22-24); the later line
    // stays undrawn.
    EXPECT_NE(pixel(10, 12), 0);
    EXPECT_FALSE(any_ink(14, 10, 21, 17));
    EXPECT_FALSE(any_ink(10, 40, 40, 47));
}

TEST_F(Interaction, CoordinatesAndNumberParameters) {
    page({b_line(10, 20, 5, 5, "MA=1"), Cmd('G').at(1, pair(0, 0)).at(2, base96(3)), "MA=1",
          i_line('X', 1, 'A'), i_line('Y', 1, 'B'), i_line('O', 2, 'C'), i_line('X', 3, 'A'),
          i_line('O', 3, 'C')});
    struct Case {
        double a, b, c;
        int x, y;
        std::string number;
    };
    const Case cases[] = {
        {700, 30, 12, 700, 30, " ,"},
        {-5, 1024 + 7, 200, 1019, 7, std::string("\x22\x28")},
        {1023, -1, -5, 1023, 1023, std::string("\x20\x1B")},
    };
    for (const Case& c : cases) {
        p.vars.numeric_vars[0] = c.a;
        p.vars.numeric_vars[1] = c.b;
        p.vars.numeric_vars[2] = c.c;
        for (int i = 4; i <= 8; ++i) EXPECT_EQ(run(i), 1);
        const Point at = decode_point(p.course, lines[1] + 1);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
        EXPECT_EQ(line(2).substr(2, 2), c.number) << c.c;
        EXPECT_EQ(line(3), "MA=1");  // neither a drawing line nor one with a number
    }
    // A value whose base-96 pair would hold a NUL leaves the line as it was.
    p.vars.numeric_vars[2] = -32;
    run(6);
    EXPECT_EQ(line(2).size(), 4u);
    EXPECT_EQ(line(2).substr(2, 2), std::string("\x20\x1B"));
}

// A target line too short for the field is left as it is, and so is the line after
// it; one that just holds the field takes the value.
TEST_F(Interaction, ShortTargetLinesAreNotWrittenPastTheirEnd) {
    const struct {
        std::string target;
        char sub;
        bool written;
    } cases[] = {
        {"b", 'X', false},    {"bAA", 'X', false}, {"bAAA", 'Y', false},
        {"bAAAA", 'X', true}, {"G", 'O', false},   {"G ", 'O', false},
        {"G !", 'O', false},  {"G !!", 'O', true}, {"I(", 'O', false},
    };
    for (const auto& c : cases) {
        page({c.target, "Mnext=1", i_line(c.sub, 1, 'A')});
        p.vars.numeric_vars[0] = 700;
        EXPECT_EQ(run(3), 1);
        EXPECT_EQ(line(1) != c.target, c.written) << c.target << ' ' << c.sub;
        EXPECT_EQ(line(1).size(), c.target.size()) << c.target;
        EXPECT_EQ(line(2), "Mnext=1") << c.target;
        EXPECT_EQ(p.course.next_line(lines[1]), lines[2]) << c.target;
    }
}

TEST_F(Interaction, TargetsOutsideThePageNameTheHeaderAndChangeNothing) {
    page({w_line("\x10"
                 "12\x11"),
          i_line('C', 0), i_line('C', 3), i_line('C', 500), i_line('V', 0)});
    const std::string before(p.course.data(), p.course.data() + p.course.text_end);
    p.vars.numeric_vars[0] = 77;
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(run(i), 1);
    EXPECT_DOUBLE_EQ(p.vars.numeric_vars[0], 77);
    EXPECT_EQ(std::string(p.course.data(), p.course.data() + p.course.text_end), before);
    EXPECT_EQ(find_command('I')->handler(p, lines[2] + 1), Result::GoOn);  // an unknown sub-command
}

TEST_F(Interaction, KeyWaitTakesAKeyAndStopsOnTheStopKey) {
    page({i_line('K', 0)});
    input("10 key Esc\n20 key Ctrl+S\n");
    EXPECT_EQ(run(1), 1);
    EXPECT_EQ(p.interp.last_key, 27);
    EXPECT_EQ(run(1), 0);
    EXPECT_EQ(p.interp.last_key, 19);
}

TEST_F(Interaction, ButtonsWithoutAreasEndAtTheFirstClick) {
    page({i_line('B', 0)});
    input("10 click left 5 5\n");
    EXPECT_EQ(run(1), 1);
    EXPECT_TRUE(t->machine.speaker.changes().empty());
}

TEST_F(Interaction, AMissBeepsAndTheWaitGoesOnUntilAButtonIsHit) {
    page({b_line(100, 100, 20, 10, "MA=A+1"), b_line(100, 100, 20, 10, "MB=1"), i_line('B', 0)});
    input("10 click left 99 100\n500 click left 120 110\n");
    EXPECT_EQ(run(3), 1);
    EXPECT_FALSE(t->machine.speaker.changes().empty());  // the error beep
    EXPECT_DOUBLE_EQ(p.vars.numeric_vars[0], 1);
    EXPECT_DOUBLE_EQ(p.vars.numeric_vars[1], 0);  // the first hit that is not 'D' ends it
}

TEST_F(Interaction, OverlappingDoActionsAllRun) {
    page({b_line(10, 10, 50, 50, do_line(4)), b_line(30, 30, 50, 50, do_line(5)),
          b_line(0, 0, 5, 5, do_line(5)), "MA=A+1", "MB=B+1", i_line('B', 0)});
    input("10 click left 40 40\n");
    EXPECT_EQ(run(6), 1);
    EXPECT_DOUBLE_EQ(p.vars.numeric_vars[0], 1);
    EXPECT_DOUBLE_EQ(p.vars.numeric_vars[1], 1);
    EXPECT_TRUE(t->machine.speaker.changes().empty());
}

TEST_F(Interaction, KeysEndTheButtonWait) {
    page({b_line(10, 10, 50, 50, "MA=1"), i_line('B', 0)});
    input("10 key Tab\n");
    EXPECT_EQ(run(2), 1);
    EXPECT_EQ(p.interp.last_key, 9);
    input("30 key Ctrl+S\n");
    EXPECT_EQ(run(2), 0);
    EXPECT_DOUBLE_EQ(p.vars.numeric_vars[0], 0);
}

TEST_F(Interaction, AHeldButtonIsLetGoOrMovedFirst) {
    page({b_line(10, 10, 20, 20, "MA=A+1"), b_line(200, 200, 20, 20, "MB=B+1"), i_line('B', 0)});
    // Held over the first area from before: moving it to the second counts there.
    t->machine.mouse.host_move(15, 15);
    t->machine.mouse.host_button(0, true);
    input("20 mouse 210 210\n");
    EXPECT_EQ(run(3), 1);
    EXPECT_DOUBLE_EQ(p.vars.numeric_vars[0], 0);
    EXPECT_DOUBLE_EQ(p.vars.numeric_vars[1], 1);
    // Held, then let go where it is: the release is no click; the next press is.
    input("100 release left\n200 mouse 15 15\n300 click left\n");
    EXPECT_EQ(run(3), 1);
    EXPECT_DOUBLE_EQ(p.vars.numeric_vars[0], 1);
    EXPECT_DOUBLE_EQ(p.vars.numeric_vars[1], 1);
}

TEST_F(Interaction, AnActionThatStopsEndsTheWaitWithItsResult) {
    page({b_line(10, 10, 20, 20, "H"), i_line('B', 0)});
    input("10 click left 15 15\n");
    EXPECT_EQ(run(2), 0);
}

TEST_F(Interaction, ShortButtonLinesHaveNoAction) {
    page({"b@J@J", "MA=5", i_line('B', 0)});
    input("10 click left 10 10\n");
    EXPECT_EQ(run(3), 1);
    EXPECT_DOUBLE_EQ(p.vars.numeric_vars[0], 0);
}

}  // namespace
}  // namespace vorlane
