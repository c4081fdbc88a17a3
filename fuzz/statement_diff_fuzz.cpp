// The compiled statements against the text rewriter: an 'M' line's text and a state
// of the variables and temporaries, run through both, must leave the same store
// (every variable, mark, temporary and result register, the random generator), the
// same error of the same statement, and the same system-variable reads in the same
// order. Input: the line's text, then optionally a NUL and bytes that pick the state.
//
// An input that begins with byte 1 is a course instead, built from its bytes: pages of
// jumps, calls, labels, block ends, stops and counting lines, and writes into the
// course text while it runs. It runs on two players, one with its lines decoded once
// and its lookups indexed, one that reads every line's text and walks the text for
// every lookup (the reference); both must reach the same lines in the same order with
// the same page, call depth and stop state, and end with the same result, variables
// and text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "expr/compiled_statement.h"
#include "expr/evaluator.h"
#include "expr/statement_compiler.h"
#include "expr/system_vars.h"
#include "expr/vars.h"
#include "support/flow_courses.h"

namespace {

using namespace vorlane;

// Values where the language has edges: signs, halves, 16-bit wrap, huge, not finite.
const double kNumbers[] = {0.0,  1.0,      -1.0, 0.5,      -0.0,      2.5,         65536.0, -2.7,
                           1e10, 1e9,      3.0,  1e300,    -1e-5,     255.0,       32767.0, 1.0 / 3,
                           7.0,  -65537.0, NAN,  INFINITY, -INFINITY, 123456789.0, 1e-300,  100.0};
const char* const kTexts[] = {
    "",
    "abc",
    "b",
    "\x8e\x99\x9a\xe1",
    "1.5",
    "x:y",
    "ab\"c",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWX",
    "0123456789012345678901234567890123456789",
    ("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaa"),
    "  -12e3x",
    "\x80\x90"};

// The state picked by the bytes after the text: each byte sets one variable or
// temporary in turn, from the tables above.
VarStore make_state(std::string_view pick) {
    VarStore v;
    size_t k = 0;
    auto next = [&]() -> int { return k < pick.size() ? uint8_t(pick[k++]) : -1; };
    for (auto& x : v.numeric_vars) {
        const int b = next();
        if (b >= 0) x = kNumbers[size_t(b) % std::size(kNumbers)];
    }
    for (auto& x : v.num_temps) {
        const int b = next();
        if (b >= 0) x = kNumbers[size_t(b) % std::size(kNumbers)];
    }
    for (auto& f : v.flag_vars) {
        const int b = next();
        if (b >= 0) f = uint8_t(b & 1 ? b : 0);
    }
    for (auto& s : v.string_vars) {
        const int b = next();
        if (b >= 0) s.assign(kTexts[size_t(b) % std::size(kTexts)]);
    }
    for (auto& s : v.str_temps) {
        const int b = next();
        if (b >= 0) s.assign(kTexts[size_t(b) % std::size(kTexts)]);
    }
    v.random_state = 12345u + uint32_t(pick.size());
    return v;
}

// System variables with their fixed types, values that change with every read, and
// a log of the reads.
class LoggingHost final : public EvalHost {
public:
    explicit LoggingHost(VarStore& v) : v_(v) {}
    int system_value(int index) override {
        log.push_back(index);
        const double n = double(log.size()) * 1.5 + index;
        if (sysvar_type(index) == kNumber) {
            v_.result_number = n;
            return kNumber;
        }
        v_.result_string.assign(std::to_string(log.size()) + ":" + std::to_string(index));
        return kString;
    }
    std::vector<int> log;

private:
    VarStore& v_;
};

bool same_number(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool same_store(const VarStore& a, const VarStore& b) {
    for (size_t i = 0; i < 26; ++i) {
        if (!same_number(a.numeric_vars[i], b.numeric_vars[i]) ||
            a.numeric_set[i] != b.numeric_set[i] || a.flag_vars[i] != b.flag_vars[i] ||
            a.flag_set[i] != b.flag_set[i] || a.string_vars[i].view() != b.string_vars[i].view())
            return false;
    }
    for (size_t i = 0; i < a.num_temps.size(); ++i) {
        if (!same_number(a.num_temps[i], b.num_temps[i])) return false;
    }
    for (size_t i = 0; i < a.str_temps.size(); ++i) {
        if (a.str_temps[i].view() != b.str_temps[i].view()) return false;
    }
    return same_number(a.result_number, b.result_number) &&
           a.result_string.view() == b.result_string.view() && a.random_state == b.random_state;
}

// What the 'M' handler does with its text: statements until the first failure;
// the failing statement's number and code.
std::pair<int, int> rewrite_line(VarStore& v, EvalHost& host, std::string_view all) {
    int n = 0;
    for (size_t s = 0; s != std::string_view::npos; s = next_statement(all, s), ++n) {
        if (int r = eval_statement(v, host, all.substr(s))) return {n, r};
    }
    return {n, 0};
}

[[noreturn]] void differ(std::string_view what, std::string_view text) {
    std::fprintf(stderr, "compiled and rewritten statements differ (%.*s) for: %.*s\n",
                 int(what.size()), what.data(), int(text.size()), text.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0 && data[0] == kFlowCourseMark) {
        std::string course;
        const std::string what = flow_difference(data + 1, size - 1, course);
        if (!what.empty()) differ(what, course);
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string_view text = input.substr(0, nul);
    const std::string_view pick = nul == std::string_view::npos ? "" : input.substr(nul + 1);

    VarStore rewritten = make_state(pick);
    VarStore compiled = rewritten;
    LoggingHost rewriter_host(rewritten), compiled_host(compiled);
    const std::pair<int, int> expected = rewrite_line(rewritten, rewriter_host, text);

    StatementProgram program;
    compile_line(text, program);
    const int code = run_statements(compiled, compiled_host, program);

    if (code != expected.second) differ("error code", text);
    if (!same_store(rewritten, compiled)) differ("store", text);
    if (rewriter_host.log != compiled_host.log) differ("system variables", text);
    // The same program runs again on what it left: a program holds no state of its own.
    VarStore again = compiled;
    LoggingHost again_host(again);
    VarStore reference = compiled;
    LoggingHost reference_host(reference);
    rewrite_line(reference, reference_host, text);
    run_statements(again, again_host, program);
    if (!same_store(reference, again)) differ("second run", text);
    return 0;
}
