#include "expr/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expr/vars.h"

namespace vorlane {
namespace {

// System variables read as their own index (numbers) or "S<index>" (strings), so a
// case can tell which cell a name found.
class IndexHost final : public EvalHost {
public:
    explicit IndexHost(VarStore& v) : v_(v) {}
    int system_value(int index) override {
        ++reads;
        if (index < 15) {
            v_.result_number = index;
            return 1;
        }
        v_.result_string.assign("S" + std::to_string(index));
        return 2;
    }
    int reads = 0;

private:
    VarStore& v_;
};

// The variables every case starts from.
void preset(VarStore& v) {
    set_numeric(v, 'B', 2);
    set_string(v, 'B', "abcdef");
    set_string(v, 'C', "b");
    set_string(v, 'D', "ab");
    set_string(v, 'E', "\x8E");  // Ä
    set_string(v, 'F', "Z");
    set_string(v, 'G', std::string(60, 'g'));
    set_string(v, 'H', std::string(39, 'h'));
    set_string(v, 'I', std::string(40, 'i'));
    v.flag_vars['q' - 'a'] = 7;  // as a variable file can leave it
}

bool same_variables(const VarStore& a, const VarStore& b) {
    for (int i = 0; i < 26; ++i) {
        if (a.string_vars[i].view() != b.string_vars[i].view()) return false;
    }
    return a.numeric_vars == b.numeric_vars && a.numeric_set == b.numeric_set &&
           a.flag_vars == b.flag_vars && a.flag_set == b.flag_set;
}

struct Case {
    std::string statement;
    int code;
    double number = 0;      // expected value of a numeric target or flag
    std::string text = {};  // expected value of a string target
};

std::string repeat_groups(int n) {
    std::string s = "A=";
    for (int i = 1; i <= n; ++i) s += (i > 1 ? "+(" : "(") + std::to_string(i) + ")";
    return s;
}

std::string literals(int n) {
    std::string s = "A$=";
    for (int i = 0; i < n; ++i) s += (i ? "+\"" : "\"") + std::string(1, char('a' + i)) + "\"";
    return s;
}

const Case kCases[] = {
    // Operators kind by kind: * before /, - before +, ^ from the left.
    {"A=8/2*2", 0, 2},
    {"A=12/2/3", 0, 2},
    {"A=10-2-3", 0, 5},
    {"A=1-2+3", 0, 2},
    {"A=2^3^2", 0, 64},
    {"A=1+2*3", 0, 7},
    {"A=(1+2)*3", 0, 9},
    {"A = 1 + 1 = 2", 0, 1},
    {"A=2>1 AND 3<2 OR 1=1", 0, 1},
    {"A=2>1AND3<2", 0, 0},
    {"A=1<=2", 1},
    // Signs bind to number literals only.
    {"A=-3^2", 0, 9},
    {"A=2*-3", 0, -6},
    {"A=3--2", 0, 5},
    {"A=-B", 1},
    {"A=0-B", 0, -2},
    {"A=-.5", 0, -0.5},
    // Number literals: digits and points only, read as far as they make a number.
    {"A=1.2.3", 0, 1.2},
    {"A=1E5", 1},
    {"A=.", 0, 0},
    {"A=" + std::string(97, '9'), 0, 1e97},
    // Groups and arguments.
    {"A=(1,2)", 1},
    {"A=()", 1},
    {"A=INT(2.7,5)", 0, 2},
    {"A=NT(2.7)", 0, 2},
    {"A=INT(-2.5)", 0, -3},
    {"A=(1", 1},
    {"A=1)", 1},
    {"A=((((2))))", 0, 2},
    // Every group holds a temporary until the first '+' needs one more.
    {repeat_groups(15), 0, 120},
    {repeat_groups(16), 2},
    {repeat_groups(17), 2},
    {literals(9), 0, 0, "abcdefghi"},
    {literals(10), 3},
    {literals(11), 3},
    // Statement form and targets.
    {"A", 1},
    {"A=", 1},
    {"=5", 1},
    {"TIME=5", 1},
    {"5=5", 1},
    {"AB=5", 1},
    {"A=1:B=7", 0, 1},
    {"A$=\"x:y\"", 0, 0, "x:y"},
    {"A$=\"x", 1},
    {"A=" + std::string(97, '1') + "+1", 1},  // longer than the working text
    // Types.
    {"A=MID$(B$,2)", 6},
    {"A=LEN(5)", 7},
    {"B$=5", 7},
    {"A=B$+1", 8},
    {"A=\"x\"", 6},
    {"a=\"x\"", 6},
    {"A$=B$-C$", 1},
    {"A$=B$*C$", 1},
    {"A=RND(\"x\")", 6},
    {"A=STR$(B$)", 6},
    // Arithmetic failures and values outside the double range end in order.
    {"A=1/0", 4},
    {"A=1/(2-2)", 4},
    {"A=10^400", 0, HUGE_VAL},
    {"A=0-10^400", 0, -HUGE_VAL},
    {"A=INT(10^400)", 0, HUGE_VAL},
    {"A$=CHR$(10^400)", 0, 0, ""},
    {"A$=MID$(B$,10^400,2)", 0, 0, "ab"},
    // Flags and truth values.
    {"a=0.5", 0, 1},
    {"a=0", 0, 0},
    {"A=0.5 AND 1", 0, 0},
    {"A=65536 OR 0", 0, 0},
    {"A=(0-1) AND 1", 0, 1},
    {"A=q", 0, 7},
    {"A=q+1", 0, 8},
    // Strings: concatenation up to 99, comparison by unsigned bytes.
    {"A$=G$+H$", 0, 0, std::string(60, 'g') + std::string(39, 'h')},
    {"A$=G$+I$", 5},
    {"A$=B$", 0, 0, "abcdef"},
    {"A=2>1", 0, 1},
    {"A=D$<C$", 0, 1},
    {"A=D$<B$", 0, 1},
    {"A=E$>F$", 0, 1},
    {"A=D$=\"ab\"", 0, 1},
    {"A=D$=\"AB\"", 0, 0},
    // Functions and their clamping.
    {"A$=MID$(B$,0,2)", 0, 0, "ab"},
    {"A$=MID$(B$,2,3)", 0, 0, "bcd"},
    {"A$=MID$(B$,9,2)", 0, 0, ""},
    {"A$=MID$(B$,3,99)", 0, 0, "cdef"},
    {"A$=LEFT$(B$,-1)", 0, 0, ""},
    {"A$=LEFT$(B$,2)", 0, 0, "ab"},
    {"A$=RIGHT$(B$,9)", 0, 0, "abcdef"},
    {"A$=RIGHT$(B$,2)", 0, 0, "ef"},
    {"A$=GHT$(B$,2)", 0, 0, "ef"},
    {"A=INSTR(B$,\"\")", 0, 1},
    {"A=INSTR(B$,\"cd\")", 0, 3},
    {"A=INSTR(B$,\"x\")", 0, 0},
    {"A=INSTR(B$)", 7},
    {"A=ASC(\"\")", 0, 0},
    {"A=ASC(E$)", 0, 0x8E},
    {"A=LEN(\"\")", 0, 0},
    {"A=LEN(G$+H$)", 0, 99},
    {"A=VAL(\"  -1.5e2x\")", 0, -150},
    {"A=VAL(\"abc\")", 0, 0},
    {"A=VAL(\"inf\")", 0, 0},
    {"A=VAL(\"0x10\")", 0, 0},
    {"A=VAL(\"7e\")", 0, 7},
    {"A$=CHR$(0)", 0, 0, ""},
    {"A$=CHR$(321)", 0, 0, "A"},
    {"A$=CHR$(0-191)", 0, 0, "A"},
    {"A$=UPR$(\"\x84\x94\x81\xE1xY\")", 0, 0, "\x8E\x99\x9A\xE1XY"},
    {"A$=LOW$(\"\x8E\x99\x9A\xE1xY\")", 0, 0, "\x84\x94\x81\xE1xy"},
    {"A$=STR$(2.5)", 0, 0, "2.5"},
    {"A$=STR$(1/3)", 0, 0, "0.333333333"},
    {"A$=STR$(10^10)", 0, 0, "1e+010"},
    {"A$=STR$(0-B)+\"x\"", 0, 0, "-2x"},
    {"A=MUMBLE(1)", 1},
    {"A=LONGERNAME(1)", 1},
    // System variables by fragments of their names.
    {"A=SCR", 0, 11},
    {"A=DA", 0, 5},
    {"A=EC", 0, 3},
    {"A=TIME", 0, 0},
    {"A$=TIME$", 0, 0, "S15"},
    {"A$=DAY$", 0, 0, "S17"},
    {"A=XYZ", 1},
    {"A=SCREENSCREEN", 1},
};

TEST(Evaluator, Statements) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.statement);
        VarStore v;
        preset(v);
        const VarStore before = v;
        IndexHost host(v);
        ASSERT_EQ(eval_statement(v, host, c.statement), c.code);
        if (c.code != 0) {
            EXPECT_TRUE(same_variables(v, before));
            continue;
        }
        const uint8_t target = uint8_t(c.statement[0]);
        if (c.statement[1] == '$') {
            EXPECT_EQ(v.string_vars[target - 'A'].view(), c.text);
        } else if (target >= 'a') {
            EXPECT_EQ(v.flag_vars[target - 'a'], c.number);
            EXPECT_EQ(v.flag_set[target - 'a'], 1);
        } else {
            EXPECT_EQ(v.numeric_vars[target - 'A'], c.number);
            EXPECT_EQ(v.numeric_set[target - 'A'], 1);
        }
    }
}

TEST(Evaluator, NegativeBaseWithFractionEndsInOrder) {
    VarStore v;
    IndexHost host(v);
    EXPECT_EQ(eval_statement(v, host, "A=(0-8)^0.5"), 0);
    EXPECT_TRUE(std::isnan(v.numeric_vars[0]));
    EXPECT_EQ(eval_statement(v, host, "B$=STR$(A)"), 0);
    EXPECT_EQ(eval_statement(v, host, "C=INT(A)+LEN(STR$(A))"), 0);
    EXPECT_EQ(var_int(v, 'A'), 0);
}

TEST(Evaluator, EveryOccurrenceReadsTheSystemVariableAgain) {
    VarStore v;
    IndexHost host(v);
    EXPECT_EQ(eval_statement(v, host, "A=TIME+TIME+SEC"), 0);
    EXPECT_EQ(host.reads, 3);
    // The value is read before the statement fails.
    EXPECT_EQ(eval_statement(v, host, "A=TIME/0"), 4);
    EXPECT_EQ(host.reads, 4);
}

TEST(Evaluator, TemporariesAreFreeAgainForTheNextStatement) {
    VarStore v;
    IndexHost host(v);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(eval_statement(v, host, repeat_groups(15)), 0);
        EXPECT_EQ(eval_statement(v, host, literals(9)), 0);
    }
}

TEST(Evaluator, RandomNumbersFromOneToTheArgument) {
    VarStore v;
    IndexHost host(v);
    seed_random(v, 1234);
    bool seen[8] = {};
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(eval_statement(v, host, "A=RND(6)"), 0);
        const double a = v.numeric_vars[0];
        ASSERT_TRUE(a >= 1 && a <= 7 && a == std::floor(a)) << a;
        seen[int(a)] = true;
    }
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(seen[k]) << k;

    // The same seed gives the same numbers.
    VarStore w;
    IndexHost other(w);
    seed_random(v, 99);
    seed_random(w, 99);
    for (int i = 0; i < 10; ++i) {
        eval_statement(v, host, "A=RND(1000)");
        eval_statement(w, other, "A=RND(1000)");
        EXPECT_EQ(v.numeric_vars[0], w.numeric_vars[0]);
    }
}

TEST(Evaluator, StatementEndsAtColonOutsideQuotes) {
    EXPECT_EQ(statement_end("A=1:B=2"), 3u);
    EXPECT_EQ(statement_end("A$=\"x:y\"+\"z\":B=2"), 12u);
    EXPECT_EQ(statement_end("A$=\"x:B=2"), 9u);
    EXPECT_EQ(statement_end(""), 0u);
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

// Statements made of the language's own characters in random order: every one ends
// with a code from 0 to 8, and no string in the store grows beyond 99 bytes.
TEST(Evaluator, RandomStatementsEndInOrder) {
    const std::string alphabet = "AB$ab=()+-*/^<>&|,.0123456789\"!:INTSRLEFMDXY \x84\x94\x9A\x90";
    VarStore v;
    preset(v);
    IndexHost host(v);
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string s = i % 2 ? "A$=" : "A=";
        const size_t n = next() % 110;
        for (size_t k = 0; k < n; ++k) s += alphabet[next() % alphabet.size()];
        const int r = eval_statement(v, host, s);
        ASSERT_TRUE(r >= 0 && r <= 8) << s;
    }
    for (const VarString& t : v.string_vars) EXPECT_LE(t.size(), 99u);
}

}  // namespace
}  // namespace vorlane
