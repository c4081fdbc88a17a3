#include "expr/statement_compiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "expr/compiled_statement.h"
#include "expr/evaluator.h"
#include "expr/vars.h"
#include "support/run_command.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// System variables whose values change with every read, and the reads in order.
class LoggingHost final : public EvalHost {
public:
    explicit LoggingHost(VarStore& v) : v_(v) {}
    int system_value(int index) override {
        log.push_back(index);
        if (index < 15) {
            v_.result_number = double(log.size()) + index / 100.0;
            return 1;
        }
        v_.result_string.assign("S" + std::to_string(log.size()));
        return 2;
    }
    std::vector<int> log;

private:
    VarStore& v_;
};

// Variables and temporaries with something in them, including the edges.
VarStore preset() {
    VarStore v;
    const double numbers[] = {0, 2, -2.7, 0.5, 65536, 1e10, -0.0, 1.0 / 3, 7};
    for (size_t i = 0; i < 26; ++i) v.numeric_vars[i] = numbers[i % std::size(numbers)];
    for (size_t i = 0; i < v.num_temps.size(); ++i) v.num_temps[i] = 100.0 + double(i);
    for (size_t i = 0; i < 26; ++i) v.flag_vars[i] = uint8_t(i % 3 == 0 ? 7 : i % 2);
    set_string(v, 'B', "abcdef");
    set_string(v, 'C', "b");
    set_string(v, 'E', "\x8E");
    set_string(v, 'G', std::string(60, 'g'));
    set_string(v, 'H', std::string(39, 'h'));
    set_string(v, 'I', std::string(40, 'i'));
    for (size_t i = 0; i < v.str_temps.size(); ++i) v.str_temps[i].assign("t" + std::to_string(i));
    return v;
}

bool same_number(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Everything a statement can leave behind.
void expect_same_store(const VarStore& a, const VarStore& b, const std::string& line) {
    for (size_t i = 0; i < 26; ++i) {
        EXPECT_TRUE(same_number(a.numeric_vars[i], b.numeric_vars[i]))
            << line << " " << char('A' + i);
        EXPECT_EQ(a.numeric_set[i], b.numeric_set[i]) << line;
        EXPECT_EQ(a.flag_vars[i], b.flag_vars[i]) << line << " " << char('a' + i);
        EXPECT_EQ(a.flag_set[i], b.flag_set[i]) << line;
        EXPECT_EQ(a.string_vars[i].view(), b.string_vars[i].view())
            << line << " " << char('A' + i) << "$";
    }
    for (size_t i = 0; i < a.num_temps.size(); ++i)
        EXPECT_TRUE(same_number(a.num_temps[i], b.num_temps[i])) << line << " temporary " << i;
    for (size_t i = 0; i < a.str_temps.size(); ++i)
        EXPECT_EQ(a.str_temps[i].view(), b.str_temps[i].view())
            << line << " string temporary " << i;
    EXPECT_TRUE(same_number(a.result_number, b.result_number)) << line;
    EXPECT_EQ(a.result_string.view(), b.result_string.view()) << line;
    EXPECT_EQ(a.random_state, b.random_state) << line;
}

int rewrite_line(VarStore& v, EvalHost& host, std::string_view all) {
    for (size_t s = 0; s != std::string_view::npos; s = next_statement(all, s)) {
        if (int r = eval_statement(v, host, all.substr(s))) return r;
    }
    return 0;
}

// The fuzzer's seed lines (every rule of the language has one there) and lines
// whose folded operations need their own look: a constant that fails its operator, a
// store of a plain variable, a temporary named by its byte.
std::vector<std::string> lines() {
    std::vector<std::string> all = {
        "A=B/0",
        "A=5/(B-B)",
        "A=B:B=A",
        "A$=B$",
        "a=A",
        "A=\x80+\x81:B$=\x90",
        "A=1+A+2+A",
        "a=A>1",
        "A$=\"\"",
        "A=RND(0):B=RND(6)",
        std::string(99, 'A'),
        "A=" + std::string(97, '1'),
        "A=1:B=A+1:C=B+1:D=C/0:E=9",
    };
    std::ifstream f(std::string(VORLANE_SOURCE_DIR) + "/fuzz/seeds/statements.txt");
    for (std::string line; std::getline(f, line);) all.push_back(line);
    return all;
}

TEST(CompiledStatements, DoWhatRewritingTheTextDoes) {
    const std::vector<std::string> table = lines();
    ASSERT_GT(table.size(), 20u);
    for (const std::string& line : table) {
        VarStore rewritten = preset(), compiled = preset();
        LoggingHost rewriter_host(rewritten), compiled_host(compiled);
        StatementProgram program;
        compile_line(line, program);
        // Twice: the second run starts from what the first left.
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(run_statements(compiled, compiled_host, program),
                      rewrite_line(rewritten, rewriter_host, line))
                << line;
            expect_same_store(rewritten, compiled, line);
            EXPECT_EQ(compiled_host.log, rewriter_host.log) << line;
        }
    }
}

TEST(CompiledStatements, FollowEveryChangeOfTheCourseText) {
    auto t = make_test_player();
    Player& p = t->player;
    t->load_text("MA=1\n");
    run_command(p, 0);
    EXPECT_EQ(var_number(p.vars, 'A'), 1);

    p.course.set(3, '5');  // as an input field writes its answer into the line
    run_command(p, 0);
    EXPECT_EQ(var_number(p.vars, 'A'), 5);

    t->load_text("MB=2\n");  // another course, the same position
    run_command(p, 0);
    EXPECT_EQ(var_number(p.vars, 'B'), 2);
    EXPECT_EQ(var_number(p.vars, 'A'), 5);

    p.compiled.enabled = false;  // the text rewriter alone
    p.course.set(3, '3');
    run_command(p, 0);
    EXPECT_EQ(var_number(p.vars, 'B'), 3);
}

}  // namespace
}  // namespace vorlane
