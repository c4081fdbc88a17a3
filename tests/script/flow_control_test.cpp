/*
 * Checks how a course moves between lines, pages and course files through its 'G' and 'D'
 * commands. Small helpers encode these commands as text, and whole courses are run to their end or
 * stop and judged by the string they leave in T$. Other tests call run_command, relocate and the
 * page, line and label lookups directly; they first set page_start or current_line by hand,
 * because the lookups and relocate start from those. The last group writes further course files to
 * the test machine and jumps into them.
 */
#include "script/flow_control.h"

#include <gtest/gtest.h>

#include "expr/vars.h"
#include "player/paths.h"
#include "script/interpreter.h"
#include "support/course_builder.h"
#include "support/found_label.h"
#include "support/run_command.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// Lines of the small courses below. Each page appends to T$, so the trace of what
// ran is the test's result.
std::string add(const std::string& s) {
    return "MT$=T$+\"" + s + "\"";
}
// Layout of the command: the kind and condition share the character at offset 1, the target takes
// two base-96 digits at 2 and 3, and the condition's operands start at 4. Target 1 is therefore a
// space followed by '!'.
std::string go(int kind, int target, int condition = 0, const std::string& operands = "") {
    return Cmd('G').at(1, pair(kind, condition)).at(2, base96(target)).at(4, operands);
}
// The target number stays 0 and the name at offset 7 decides. This leaves offsets 4 to 6 for the
// operands, enough for a variable name and a two-digit number.
std::string go_label(int kind, const std::string& label, int condition = 0,
                     const std::string& operands = "") {
    return Cmd('G').at(1, pair(kind, condition)).at(2, base96(0)).at(4, operands).text(7, label);
}
std::string go_file(int kind, const std::string& label, const std::string& file) {
    std::string l = label;
    // The label field is twelve characters wide, so the file name starts at 7 + 12 = 19. An empty
    // label becomes twelve spaces, and a longer one would be cut.
    l.resize(12, ' ');
    return Cmd('G').at(1, pair(kind, 0)).at(2, base96(0)).at(7, l).text(19, file);
}
std::string do_(int kind, int target, int condition = 0, const std::string& operands = "") {
    return Cmd('D').at(1, pair(kind, condition)).at(2, base96(target)).at(4, operands);
}
std::string do_label(int kind, const std::string& label) {
    std::string l = label;
    l.resize(12, ' ');
    return Cmd('D').at(1, pair(kind, 0)).at(2, base96(0)).text(7, l);
}
std::string label(const std::string& name) {
    return "L" + name;
}
std::string label12(const std::string& name) {
    std::string l = name;
    // Pads the name to the same twelve characters that do_label writes.
    l.resize(12, ' ');
    return "L" + l;
}

// A first page whose first block makes `call`, traces `after` once back and stops;
// a new page is open for the pages called.
CourseBuilder caller(const std::string& call, const std::string& after) {
    CourseBuilder b;
    // The 'R' comes before the call so that the first block is already finished and the closing
    // 'H' stops at once. Lines added by the caller of this helper go to page 2, and a further
    // page() opens page 3.
    b.page().line("R").line(call).line(add(after)).line("H").page();
    return b;
}

struct Outcome {
    int result;
    std::string trace;
};

// Loads the course, runs it and collects T$. Each test passes a newly made player and runs it
// once, so the trace holds just what this run appended.
Outcome run(TestPlayer& t, const CourseBuilder& course) {
    t.load_text(course.build());
    t.host.set_time_limit_ms(60000);  // a course that loops for ever fails the test
    const int result = run_course(t.player);
    return {result, std::string(var_string(t.player.vars, 'T'))};
}

struct FlowCase {
    const char* name;
    CourseBuilder course;
    std::string trace;
    int result;  // of run_course: 0 stopped, 1 end reached
};

std::vector<FlowCase> flow_cases() {
    std::vector<FlowCase> c;
    // 'G' kind 1 with target 0 runs the line after the header next.
    c.push_back({"line target 0 is line 1",
                 CourseBuilder().page().line(add("a")).line("Mz=LEN(T$)>1").line(go(1, 0, 4, "z")),
                 "aa", 1});
    c.push_back({"line beyond the page does nothing",
                 CourseBuilder().page().line(go(1, 9)).line(add("a")), "a", 1});
    // 'G' kind 3 to the current page restarts it; after the jump the first block
    // runs to its 'R' before a stop takes effect.
    c.push_back({"restart holds the stop until R",
                 CourseBuilder()
                     .page()
                     .line(add("a"))
                     .line("Mz=LEN(T$)>1")
                     .line(go(3, 1, 4, "z"))
                     .line("H")
                     .line(add("b"))
                     .line("R")
                     .line(add("c")),
                 "aab", 0});
    // Counterpart of the restart case: no jump or call came before, so the 'H' needs no 'R' to
    // take effect.
    c.push_back({"stop at once on a page entered normally",
                 CourseBuilder().page().line(add("a")).line("H").line(add("b")), "a", 0});
    c.push_back({"page beyond the course does nothing",
                 CourseBuilder().page().line(go(3, 9)).line(add("a")), "a", 1});
    // Page 2 is the end marker here, which still counts as a jump target. The run ends with 0 as
    // for a stop, whereas running off the last line gives 1.
    c.push_back({"page one past the last ends the course",
                 CourseBuilder().page().line(go(3, 2)).line(add("a")), "", 0});
    c.push_back({"kind 0 stops", CourseBuilder().page().line(go(0, 0)).line(add("a")), "", 0});
    c.push_back({"kinds 7 and above go on",
                 CourseBuilder().page().line(go(7, 0)).line(go(15, 0)).line(add("a")), "a", 1});
    c.push_back({"kind 2 at page level goes on",
                 CourseBuilder().page().line(go(2, 0)).line(add("a")), "a", 1});
    // Labels: the current page on, then from the start; on the current page a line.
    c.push_back({"label from the current page first",
                 CourseBuilder()
                     .page()
                     .line(go(3, 3))
                     .page()
                     .line(label("X"))
                     .line(add("2"))
                     .line("H")
                     .page()
                     .line(add("3"))
                     .line(go_label(5, "X"))
                     .line("H")
                     .page()
                     .line(label("X"))
                     .line(add("4"))
                     .line("R")
                     .line("H"),
                 "34", 0});
    // Page 3 has no X and none follows it, so the search begins again at the first page and finds
    // page 2. That page needs its 'R', since a stop after a jump is held until then.
    c.push_back({"label from the start when not found after",
                 CourseBuilder()
                     .page()
                     .line(go(3, 3))
                     .page()
                     .line(label("X"))
                     .line(add("2"))
                     .line("R")
                     .line("H")
                     .page()
                     .line(add("3"))
                     .line(go_label(5, "X"))
                     .line("H"),
                 "32", 0});
    c.push_back({"label on the current page is a line",
                 CourseBuilder()
                     .page()
                     .line(label("L"))
                     .line(add("a"))
                     .line("Mz=LEN(T$)>1")
                     .line(go_label(5, "L", 4, "z"))
                     .line(add("b")),
                 "aab", 1});
    c.push_back({"labels differ in case",
                 CourseBuilder().page().line(go_label(5, "x")).line(add("a")).line(label("X")), "a",
                 1});
    c.push_back({"missing label does nothing",
                 CourseBuilder().page().line(go_label(5, "NONE")).line(add("a")), "a", 1});
    // Page calls.
    c.push_back({"call returns to the line after the D",
                 CourseBuilder()
                     .page()
                     .line("R")
                     .line(add("a"))
                     .line(do_(3, 2))
                     .line(add("c"))
                     .line("H")
                     .page()
                     .line(add("b"))
                     .line(do_(4, 0))
                     .line(add("x")),
                 "abc", 0});
    // Page 2 is the last page, yet running out of its lines returns to the caller instead of
    // ending the course.
    c.push_back(
        {"call ends with the called page's lines", caller(do_(3, 2), "c").line(add("b")), "bc", 0});
    c.push_back({"G kind 2 returns from a call",
                 caller(do_(3, 2), "c").line(add("b")).line(go(2, 0)).line(add("x")), "bc", 0});
    // The 'D' on page 2 is passed over because a call is already open: "d" follows "b" and page 3
    // never adds its "x".
    c.push_back(
        {"no nested calls",
         caller(do_(3, 2), "c").line(add("b")).line(do_(3, 3)).line(add("d")).page().line(add("x")),
         "bdc", 0});
    c.push_back({"return at page level does nothing",
                 CourseBuilder().page().line(do_(4, 0)).line(add("a")).line("H"), "a", 0});
    // Page 1 has passed its 'R' before calling, so the 'H' ends the whole run and the caller never
    // gets to add "c".
    c.push_back({"stop inside a call stops the course",
                 CourseBuilder()
                     .page()
                     .line("R")
                     .line(do_(3, 2))
                     .line(add("c"))
                     .page()
                     .line(add("b"))
                     .line("H")
                     .line(add("x")),
                 "b", 0});
    // Here the call comes before any 'R'. The 'H' leaves the called page at once, so "x" is
    // skipped, but the stop itself waits: the caller adds "c" and its 'R' then ends the run before
    // "d".
    c.push_back({"stop inside a call before the first R is held",
                 CourseBuilder()
                     .page()
                     .line(do_(3, 2))
                     .line(add("c"))
                     .line("R")
                     .line(add("d"))
                     .page()
                     .line(add("b"))
                     .line("H")
                     .line(add("x")),
                 "bc", 0});
    // The call alone is enough to hold a later stop, even though page 1 was entered normally: 'H'
    // lets "a" run and the 'R' stops before "z".
    c.push_back({"after a call before the first R a stop is held",
                 CourseBuilder()
                     .page()
                     .line(do_(3, 2))
                     .line("H")
                     .line(add("a"))
                     .line("R")
                     .line(add("z"))
                     .page()
                     .line(add("b")),
                 "ba", 0});
    // The jump replaces the called page but keeps the way back, so the end of page 3 returns to
    // the line after the 'D' on page 1.
    c.push_back(
        {"G to another page inside a call carries it on there",
         caller(do_(3, 2), "c").line(add("b")).line(go(3, 3)).line(add("x")).page().line(add("d")),
         "bdc", 0});
    c.push_back({"call by label",
                 caller(do_label(5, "SUB"), "a").line(label12("SUB")).line(add("s")), "sa", 0});
    // The name is found only on the page that makes the call, and such a match starts no call.
    c.push_back({"call by a label of the calling page does nothing",
                 CourseBuilder()
                     .page()
                     .line(label12("HERE"))
                     .line(do_label(6, "HERE"))
                     .line(add("a"))
                     .line("H"),
                 "a", 0});
    // Single lines of the page.
    c.push_back(
        {"do one line", CourseBuilder().page().line(do_(1, 3)).line("H").line(add("a")), "a", 0});
    c.push_back({"do a line that is a D does nothing",
                 CourseBuilder().page().line(do_(1, 2)).line(do_(1, 3)).line(add("a")).line("H"),
                 "aa", 0});
    c.push_back({"do a line beyond the page does nothing",
                 CourseBuilder().page().line(do_(1, 7)).line(add("a")).line("H"), "a", 0});
    c.push_back({"do a line that stops",
                 CourseBuilder().page().line(do_(1, 3)).line(add("a")).line("H"), "", 0});
    return c;
}

// With the lines decoded once and the lookups indexed, and reading and walking the
// text every time: the same runs.
TEST(FlowControl, SmallCourses) {
    for (const bool decoded : {true, false}) {
        for (const FlowCase& fc : flow_cases()) {
            SCOPED_TRACE(std::string(fc.name) + (decoded ? " (decoded)" : " (from the text)"));
            auto t = make_test_player();
            t->player.compiled.enabled = decoded;
            const Outcome r = run(*t, fc.course);
            EXPECT_EQ(r.trace, fc.trace);
            EXPECT_EQ(r.result, fc.result);
            // Holds for the courses that stop inside a call as well: no run may leave a call open.
            EXPECT_EQ(t->player.interp.call_depth, 0);
        }
    }
}

// A decoded 'G' line and the page index follow every change of the text under them.
TEST(FlowControl, DecodedLinesFollowChangesOfTheirText) {
    auto t = make_test_player();
    Player& p = t->player;
    t->load_text(CourseBuilder()
                     .mode("TXT")
                     .page()
                     .line("MA=1")
                     .line("MB=2")
                     .line(go(1, 1))
                     .build());
    // line_of_page counts from page_start, so this has to be set before any line is looked up.
    p.interp.page_start = *page_header(p, 1);
    const Pos go_line = *line_of_page(p, 3);
    ASSERT_EQ(run_command(p, go_line), Result::GoOn);
    // A jump that is taken leaves current_line one line before its target, so that stepping on
    // lands there. Target 1 gives the header at index 0, and target 2 gives index 1.
    EXPECT_EQ(p.interp.current_line, *line_of_page(p, 0));
    // Offset 3 is the low digit of the target. The edit keeps the length of the text, so go_line
    // stays a valid position.
    p.course.set(go_line + 3, char(32 + 2));  // now to line 2
    ASSERT_EQ(run_command(p, go_line), Result::GoOn);
    EXPECT_EQ(p.interp.current_line, *line_of_page(p, 1));
    p.course.set(go_line + 1, pair(0, 0)[0]);  // now a stop
    EXPECT_EQ(run_command(p, go_line), Result::Stop);

    // The page's first 'R' appears where an 'M' stood: the line after it is armed.
    p.interp.current_line = *line_of_page(p, 2);
    relocate(p);
    EXPECT_EQ(p.interp.stop_armed, 0);
    p.course.set(*line_of_page(p, 1), 'R');
    relocate(p);
    EXPECT_EQ(p.interp.stop_armed, 1);
    EXPECT_EQ(p.interp.line_in_page, 2);
}

// relocate from the index gives what walking the text from the first page gives, for
// every position of courses whose header counts match their pages or do not.
TEST(FlowControl, RelocateByTheIndexIsTheWalk) {
    // A header's count includes the header itself. The first course matches its counts. In the
    // second, 2 is too small and the walk lands on "MB=2"; in the third, 4 steps over a real
    // header onto "MC=3". The fourth claims more lines than the text has, and the fifth a count of
    // 0, which by itself would not move the walk forward.
    const std::string courses[] = {
        CourseBuilder().page().line("MA=1").line("R").page().line("MB=1").page().line("R").build(),
        "@MS3.02\n\n\n VGA\n  2@h\nMA=1\nMB=2\nR\n  2@h\nMC=3\n  1@\n",
        "@MS3.02\n\n\n VGA\n  4@h\nMA=1\n  3@h\nR\nMC=3\n  1@\n",
        "@MS3.02\n\n\n VGA\n  9@h\nMA=1\n",
        "@MS3.02\n\n\n VGA\n  0@h\nR\n  1@\n",
    };
    for (const std::string& course : courses) {
        SCOPED_TRACE(course);
        auto t = make_test_player();
        t->load_text(course);
        Player& p = t->player;
        // The range takes in positions in the middle of a line and one beyond the end of the text.
        for (Pos at = 0; at <= p.course.text_end + 1; ++at) {
            InterpState states[2];
            for (const bool decoded : {true, false}) {
                p.compiled.enabled = decoded;
                p.interp = InterpState{};
                // Values a relocation would not produce. If one way of working left a field
                // unwritten where the other wrote it, the states would differ.
                p.interp.line_in_page = 77;
                p.interp.stop_armed = 5;
                p.interp.current_line = at;
                relocate(p);
                // The flag serves as the index: states[1] comes from the index, states[0] from
                // walking the text.
                states[decoded] = p.interp;
            }
            EXPECT_EQ(states[0].page_start, states[1].page_start) << at;
            EXPECT_EQ(states[0].page_number, states[1].page_number) << at;
            EXPECT_EQ(states[0].line_in_page, states[1].line_in_page) << at;
            EXPECT_EQ(states[0].stop_armed, states[1].stop_armed) << at;
        }
    }
}

TEST(FlowControl, Conditions) {
    struct Row {
        int condition;
        std::string operands;
        uint16_t last_key;
        bool holds;
    };
    // Conditions 0 and 5 hold without operands. Condition 1 compares the last key with a two-digit
    // number: 256 + 59 = 315 is 3 * 96 + 27. Condition 2 compares a numeric variable, and 3 and 4
    // ask whether a flag is set or cleared. An upper-case name is no flag, so condition 4 fails
    // for "G" rather than treating it as cleared.
    const Row rows[] = {
        {0, "", 0, true},
        {5, "", 0, true},
        {1, base96(27), 27, true},
        {1, base96(27), 13, false},
        {1, base96(256 + 59), 256 + 59, true},
        {1, base96(1), 0, true},  // 1 also stands for "no key yet"
        {1, base96(1), 5, false},
        {2, "N" + base96(3), 0, true},
        {2, "N" + base96(4), 0, false},
        {2, "n" + base96(0), 0, false},  // only A-Z name numbers here
        {3, "f", 0, true},
        {3, "g", 0, false},
        {4, "g", 0, true},
        {4, "f", 0, false},
        {4, "G", 0, false},
        {3, "q", 0, true},  // a flag loaded as 7 counts as set
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.condition);
        SCOPED_TRACE(r.operands);
        auto t = make_test_player();
        Player& p = t->player;
        set_numeric(p.vars, 'N', 3);
        set_flag(p.vars, 'f', 1);
        // Written straight into the array, which is indexed from 'a', to give the flag a value
        // other than 0 or 1.
        p.vars.flag_vars['q' - 'a'] = 7;
        p.interp.last_key = r.last_key;
        t->load_text(go(0, 0, r.condition, r.operands) + "\n");
        EXPECT_EQ(run_command(p, 0), r.holds ? Result::Stop : Result::GoOn);
        // The same operands go through a 'D' as well, as both commands must judge a condition
        // alike.
        t->load_text(do_(4, 0, r.condition, r.operands) + "\n");
        p.interp.call_depth = 1;  // inside a called page: kind 4 returns when it holds
        EXPECT_EQ(run_command(p, 0), r.holds ? Result::Return : Result::GoOn);
    }
}

TEST(FlowControl, LookupsOnTheCourseText) {
    auto t = make_test_player();
    Player& p = t->player;
    t->load_text(CourseBuilder()
                     .page()
                     .line("MA=1")
                     .line(label("ONE"))
                     .page()
                     .line(label("TWO"))
                     .page()
                     .line("MB=2")
                     .line("MC=3")
                     .line(label("TWO"))
                     .build());
    const std::optional<Pos> first = page_header(p, 1);
    ASSERT_TRUE(first);
    // Page numbers below 1 give the first page.
    EXPECT_EQ(page_header(p, 0), first);
    EXPECT_EQ(page_header(p, -5), first);
    ASSERT_TRUE(page_header(p, 3));
    EXPECT_EQ(p.course.text_from(p.course.next_line(*page_header(p, 3))), "MB=2");
    ASSERT_TRUE(page_header(p, 4));  // the end marker
    EXPECT_EQ(p.course.leading_number(*page_header(p, 4)), 1);
    EXPECT_FALSE(page_header(p, 5));

    p.interp.page_start = *page_header(p, 3);
    // Index 0 is the header itself, so the command lines of a page count from 1.
    EXPECT_EQ(line_of_page(p, 0), p.interp.page_start);
    EXPECT_EQ(p.course.text_from(*line_of_page(p, 3)), "LTWO");
    EXPECT_FALSE(line_of_page(p, 4));
    EXPECT_FALSE(line_of_page(p, -1));

    ASSERT_EQ(found_label(p, 0, "TWO"), (FoundLabel{1, 1, 2}));
    ASSERT_EQ(found_label(p, *page_header(p, 3), "TWO", 2), (FoundLabel{1, 3, 3}));
    int index = 3, page = 3;
    ASSERT_EQ(find_label(p, 0, "NONE", index, page), 0);
    EXPECT_EQ(page, 3);  // the pages walked

    // The page and index of a line, and whether its page's first block lies behind.
    p.interp.current_line = *line_of_page(p, 2);
    relocate(p);
    EXPECT_EQ(p.interp.page_number, 3);
    EXPECT_EQ(p.interp.page_start, *page_header(p, 3));
    EXPECT_EQ(p.interp.line_in_page, 2);
    EXPECT_EQ(p.interp.stop_armed, 0);  // no 'R' anywhere after the page start
}

TEST(FlowControl, RelocateGivesUpOnHeadersThatDoNotMatch) {
    auto t = make_test_player();
    Player& p = t->player;
    // The first header claims 2 lines where the page has 3; the walk then meets a
    // command line where the next header should be.
    t->load_text("@MS3.02\n\n\n VGA\n  2@h\nMA=1\nMB=2\nR\n  2@h\nMC=3\n  1@\n");
    // Two lines on from the first header is "MB=2", just where the count of 2 puts the next
    // header. The walk counts that line as the start of page 2 and goes no further.
    p.interp.current_line = p.course.next_line(p.course.next_line(*page_header(p, 1)));
    relocate(p);
    EXPECT_EQ(p.interp.page_number, 2);
    EXPECT_EQ(p.course.text_from(p.interp.page_start), "MB=2");
    // A course whose text ends without an end marker.
    t->load_text("@MS3.02\n\n\n VGA\n  9@h\nMA=1\n");
    // Far beyond the text. The count of 9 also leads past the end, so the walk stops after
    // counting one more page.
    p.interp.current_line = 12345;
    relocate(p);
    EXPECT_EQ(p.interp.page_number, 2);
}

TEST(FlowControl, StopArmedAfterTheFirstBlock) {
    auto t = make_test_player();
    Player& p = t->player;
    t->load_text(CourseBuilder()
                     .page()
                     .line("MA=1")
                     .line("R")
                     .line("MB=1")
                     .page()
                     .line("MC=1")
                     .page()
                     .line("R")
                     .build());
    struct Row {
        int page, index, armed;
    };
    // Before the page's first R: 0; at or after it: 1; a page without one looks on
    // into the next pages.
    const Row rows[] = {{1, 1, 0}, {1, 2, 1}, {1, 3, 1}, {2, 0, 0}, {2, 1, 0}, {3, 1, 1}};
    for (const Row& r : rows) {
        p.interp.page_start = *page_header(p, r.page);
        p.interp.current_line = *line_of_page(p, r.index);
        relocate(p);
        EXPECT_EQ(p.interp.page_number, r.page);
        EXPECT_EQ(p.interp.line_in_page, r.index);
        EXPECT_EQ(p.interp.stop_armed, r.armed) << r.page << " " << r.index;
    }
}

// Another course file: its plain name, its ".VRL" variant, the course mask's
// directory, the course directory; and the label it starts at.
class OtherCourse : public ::testing::Test {
protected:
    void SetUp() override {
        t = make_test_player();
        p = &t->player;
    }
    // Each page adds its own digit, so the trace shows where the course was entered. An 'R' stands
    // before every 'H' so that a stop held after the jump still takes effect on the same page.
    std::string next_course() const {
        return CourseBuilder()
            .mode("TXT")
            .page()
            .line(add("1"))
            .line("R")
            .line("H")
            .page()
            .line(label("MID"))
            .line(add("2"))
            .line("R")
            .line("H")
            .page()
            .line(add("3"))
            .line("R")
            .line("H")
            .build();
    }
    // A trace of "ab" means the jump was not taken; "a" and a digit means the other course took
    // over.
    Outcome start(const std::string& line) {
        return run(*t, CourseBuilder().mode("TXT").page().line(add("a")).line(line).line(add("b")));
    }
    std::unique_ptr<TestPlayer> t;
    Player* p = nullptr;
};

TEST_F(OtherCourse, FirstPage) {
    t->write_file("C:\\NEXT.VRC", next_course());
    const Outcome r = start(go_file(4, "", "NEXT.VRC"));
    // T$ outlives the change of course, so the "a" from the first file is still there. The new
    // course mask is the directory part of the path, empty here, followed by "*.VRC".
    EXPECT_EQ(r.trace, "a1");
    EXPECT_EQ(p->shell.course_path, "NEXT.VRC");
    EXPECT_EQ(p->shell.course_mask, "*.VRC");
}

TEST_F(OtherCourse, ScrambledVariant) {
    const CivilTime stamp{1994, 6, 1, 12, 0, 0};
    const DosDateTime key = dos_stamp(stamp);
    t->make_folder("C:\\SUB");
    t->write_file("C:\\SUB\\NEXT.VRL", scramble(next_course(), key.date, key.time));
    // The file's modification time is the key to its text, so it is set after the write, which
    // would otherwise leave its own time. The stamp has 0 seconds, which the two-second steps of
    // DOS time can hold exactly.
    t->set_modified("C:\\SUB\\NEXT.VRL", stamp);
    const Outcome r = start(go_file(6, "MID", "C:\\SUB\\NEXT.VRC"));
    EXPECT_EQ(r.trace, "a2");
    EXPECT_EQ(p->shell.course_path, "C:\\SUB\\NEXT.VRL");
    // The path names the ".VRL" that was opened, while the mask keeps the ".VRC" ending.
    EXPECT_EQ(p->shell.course_mask, "C:\\SUB\\*.VRC");
    EXPECT_EQ(p->interp.page_number, 2);
}

// A course line that names the ".VRL" itself, in the course mask's directory too.
TEST_F(OtherCourse, ScrambledNamedByItsOwnName) {
    const CivilTime stamp{1994, 6, 1, 12, 0, 0};
    const DosDateTime key = dos_stamp(stamp);
    t->make_folder("C:\\KAP");
    t->write_file("C:\\KAP\\KAP2.VRL", scramble(next_course(), key.date, key.time));
    t->set_modified("C:\\KAP\\KAP2.VRL", stamp);
    p->shell.course_mask = "C:\\KAP\\*.VRC";
    EXPECT_EQ(start(go_file(6, "MID", "KAP2.VRL")).trace, "a2");
    EXPECT_EQ(p->shell.course_path, "C:\\KAP\\KAP2.VRL");
}

TEST_F(OtherCourse, MissingLabelStartsAtTheLastPage) {
    t->write_file("C:\\NEXT.VRC", next_course());
    // With a label that no page has, the new course is still loaded and entered at page 3, its
    // last.
    EXPECT_EQ(start(go_file(6, "NOWHERE", "NEXT.VRC")).trace, "a3");
}

TEST_F(OtherCourse, FoundInTheDirectoryOfTheCourseMask) {
    t->make_folder("C:\\LESSONS");
    t->write_file("C:\\LESSONS\\NEXT.VRC", next_course());
    p->shell.course_mask = "C:\\LESSONS\\*.VRC";
    // The directory written in the course line does not exist, so just the file name is tried in
    // the directory of the mask.
    EXPECT_EQ(start(go_file(4, "", "D:\\GONE\\NEXT.VRC")).trace, "a1");
    EXPECT_EQ(p->shell.course_path, "C:\\LESSONS\\NEXT.VRC");
}

TEST_F(OtherCourse, BackslashStartsInTheCourseDirectory) {
    t->make_folder("C:\\HOME");
    t->write_file("C:\\HOME\\NEXT.VRC", next_course());
    // The course directory ends in a backslash and the name begins with one; the path checked
    // below has a single one between them.
    p->shell.course_dir = "C:\\HOME\\";
    EXPECT_EQ(start(go_file(4, "", "\\NEXT.VRC")).trace, "a1");
    EXPECT_EQ(p->shell.course_path, "C:\\HOME\\NEXT.VRC");
}

TEST_F(OtherCourse, NoneFoundRaisesAlertSevenAndGoesOn) {
    const Outcome r = start(go_file(4, "", "MISSING.VRC"));
    EXPECT_EQ(r.trace, "ab");
    EXPECT_EQ(p->shell.alert_text, "Datei nicht gefunden");
}

TEST_F(OtherCourse, AbandonsAPageCall) {
    t->write_file("C:\\NEXT.VRC", next_course());
    const Outcome r = run(*t, CourseBuilder()
                                  .mode("TXT")
                                  .page()
                                  .line(do_(3, 2))
                                  .line(add("x"))
                                  .page()
                                  .line(add("c"))
                                  .line(go_file(4, "", "NEXT.VRC"))
                                  .line(add("y")));
    // The way back belongs to the text that was replaced. The call is therefore dropped, and
    // neither "x" nor "y" is added.
    EXPECT_EQ(r.trace, "c1");
    EXPECT_EQ(p->interp.call_depth, 0);
}

}  // namespace
}  // namespace vorlane
