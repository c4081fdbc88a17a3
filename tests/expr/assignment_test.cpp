/*
 * Checks the 'M' command, which runs the assignments of one line in order, separated by ':'. Each
 * row goes through run_line, which loads the line into a new player, runs it and hands back the
 * command's code and the variables. The values left behind then show how far the line got.
 */
#include <gtest/gtest.h>

#include "expr/vars.h"
#include "support/run_command.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// Runs one 'M' line on fresh variables and returns them.
struct Result {
    int code;
    VarStore vars;
};

Result run_line(const std::string& line) {
    auto t = make_test_player();
    // B and C start at -1, a value no row assigns, so an untouched variable is recognisable.
    set_numeric(t->player.vars, 'B', -1);
    set_numeric(t->player.vars, 'C', -1);
    t->load_text(line + "\n");
    const int code = int(run_command(t->player, 0));
    return {code, t->player.vars};
}

TEST(Assignment, StatementsRunLeftToRightUntilOneFails) {
    struct Row {
        const char* line;
        double a, b, c;
        const char* a_text;
    };
    const Row rows[] = {
        {"MA=1:B=A+1", 1, 2, -1, ""},
        {"MA=1:B=1/0:C=5", 1, -1, -1, ""},     // the failing one ends the line
        {"MA$=\"x:y\":B=2", 0, 2, -1, "x:y"},  // a quoted ':' separates nothing
        {"MA$=\"a\"+\"b:c\"+\"d\":B=2:C=3", 0, 2, 3, "ab:cd"},
        {"MA$=\"x:B=2", 0, -1, -1, ""},  // unpaired quote: nothing changes
        {"M", 0, -1, -1, ""},
        {"MA=1::B=2", 1, -1, -1, ""},  // an empty statement ends it
        {"MA=1:", 1, -1, -1, ""},
        {"MA=1:B=2:C=A+B", 1, 2, 3, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        Result res = run_line(r.line);
        // The command returns 1 even when a statement fails.
        EXPECT_EQ(res.code, 1);
        EXPECT_EQ(var_number(res.vars, 'A'), r.a);
        EXPECT_EQ(var_number(res.vars, 'B'), r.b);
        EXPECT_EQ(var_number(res.vars, 'C'), r.c);
        EXPECT_EQ(var_string(res.vars, 'A'), r.a_text);
    }
}

TEST(Assignment, TheLineItselfIsNotChanged) {
    auto t = make_test_player();
    const std::string line = "MA$=\"abc\"+STR$(2):A=LEN(A$)";
    t->load_text(line + "\n");
    run_command(t->player, 0);
    EXPECT_EQ(t->player.course.text_from(0), line);
    EXPECT_EQ(var_string(t->player.vars, 'A'), "abc2");
    // STR$(2) adds one character, so the length is 4. A$ and A are separate variables.
    EXPECT_EQ(var_number(t->player.vars, 'A'), 4);
}

}  // namespace
}  // namespace vorlane
