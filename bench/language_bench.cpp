// Speed of the course language: statements per second for a mix of numeric and
// string statements (rewritten as text, and compiled), and iterations per second of two loop
// courses, with the heap allocations that each iteration makes:
//   count:  'M' A=A+1:c=A<N, then 'G' back to it while flag c is set;
//   string: 'M' A$=STR$(I):L=LEN(A$), 'M' I=I+1:c=I<N, then 'G' back;
//   call:   'M' A=A+1:c=A<N, 'D' call of a page that only returns, then 'G' back.
// With --loop=count|string|call [--iterations=N] [--rewrite] it runs one loop once and
// prints "seconds allocations" (scripts/bench-language compares that with other
// interpreters); --rewrite runs every statement through the text rewriter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "expr/compiled_statement.h"
#include "expr/evaluator.h"
#include "expr/statement_compiler.h"
#include "expr/vars.h"
#include "frontend/posix_files.h"
#include "frontend/virtual_host.h"
#include "platform/machine.h"
#include "player/buffers.h"
#include "player/player.h"
#include "script/interpreter.h"

// Every heap allocation of the program is counted. (GCC takes the free() inside the
// replaced delete for a mismatch with new wherever it inlines them.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
size_t g_allocations = 0;
}

void* operator new(size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace vorlane {
namespace {

class NoSystemVariables final : public EvalHost {
public:
    int system_value(int) override { return 1; }
};

const char* const kStatements[] = {
    "A=A+1",
    "B=(A*3-2)/7+B^0.5",
    "C$=LEFT$(\"abcdefgh\",3)+STR$(A)",
    "D=LEN(C$)+INSTR(C$,\"1\")",
    "a=A>100 AND B<5 OR D=3",
    "E$=UPR$(MID$(C$,2,4))",
    "F=INT(B*100)/100",
};

void BM_Statements(benchmark::State& state) {
    VarStore v;
    NoSystemVariables host;
    size_t statements = 0;
    for (auto _ : state) {
        for (const char* s : kStatements) benchmark::DoNotOptimize(eval_statement(v, host, s));
        statements += std::size(kStatements);
    }
    state.counters["statements/s"] =
        benchmark::Counter(double(statements), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Statements);

// The same statements, each compiled once.
void BM_StatementsCompiled(benchmark::State& state) {
    VarStore v;
    NoSystemVariables host;
    std::vector<StatementProgram> programs(std::size(kStatements));
    for (size_t i = 0; i < programs.size(); ++i) compile_line(kStatements[i], programs[i]);
    size_t statements = 0;
    for (auto _ : state) {
        for (const StatementProgram& program : programs)
            benchmark::DoNotOptimize(run_statements(v, host, program));
        statements += programs.size();
    }
    state.counters["statements/s"] =
        benchmark::Counter(double(statements), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StatementsCompiled);

enum class Loop { kCount, kString, kCall };

std::string base96(int v) {
    return {char(32 + v / 96), char(32 + v % 96)};
}

// A course of one page: the loop's 'M' lines and a 'G' kind 1 to line 1 while flag c
// is set; the call loop has a second page with a 'D' return.
std::string loop_course(Loop loop, int n) {
    std::string go = "G";
    go += char(32 + 1 * 6 + 3);  // kind 1 (line of this page), condition 3 (flag set)
    go += base96(1);
    go += "c";
    std::vector<std::string> lines = {"@MS3.02", "", "", " TXT"};
    if (loop == Loop::kCount) {
        lines.insert(lines.end(), {"  3@e", "MA=A+1:c=A<" + std::to_string(n), go});
    } else if (loop == Loop::kCall) {
        const std::string call = "D" + std::string(1, char(32 + 3 * 6)) + base96(2);
        const std::string back = "D" + std::string(1, char(32 + 4 * 6)) + base96(0);
        lines.insert(lines.end(),
                     {"  4@e", "MA=A+1:c=A<" + std::to_string(n), call, go, "  2@e", back});
    } else {
        lines.insert(lines.end(),
                     {"  4@e", "MA$=STR$(I):L=LEN(A$)", "MI=I+1:c=I<" + std::to_string(n), go});
    }
    lines.push_back("  1@");
    std::string text;
    for (const std::string& l : lines) text += l + std::string(1, '\0');
    return text;
}

// A player on virtual time that runs loop courses.
class LoopRunner {
public:
    LoopRunner() : host_(files_), m_(config(), host_), p_(m_), buffer_(kCourseBufferBytes, 0) {
        attach_course_buffer(p_, buffer_.data());
    }

    struct Run {
        double seconds;
        size_t allocations;
        double counted;  // the loop's counter at the end
    };

    Run run(Loop loop, int n, bool rewrite) {
        const std::string text = loop_course(loop, n);
        std::fill(buffer_.begin(), buffer_.end(), 0);
        std::copy(text.begin(), text.end(), buffer_.begin());
        p_.course.touch();
        p_.course.text_end = Pos(text.size());
        p_.compiled.enabled = !rewrite;
        reset_interpreter(p_);
        set_numeric(p_.vars, 'A', 0);
        set_numeric(p_.vars, 'I', 0);
        const size_t allocations = g_allocations;
        const auto start = std::chrono::steady_clock::now();
        run_course(p_);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return {seconds, g_allocations - allocations,
                var_number(p_.vars, loop == Loop::kString ? 'I' : 'A')};
    }

private:
    static MachineConfig config() {
        MachineConfig c;
        c.start_epoch_seconds = 0;
        return c;
    }
    PosixFiles files_;
    VirtualHost host_;
    Machine m_;
    Player p_;
    std::vector<uint8_t> buffer_;
};

constexpr int kLoopCount = 200000;

void loop_benchmark(benchmark::State& state, Loop loop, bool rewrite) {
    LoopRunner runner;
    runner.run(loop, 10, rewrite);  // the first run compiles; the figures are for the loop
    size_t iterations = 0, allocations = 0;
    for (auto _ : state) {
        const LoopRunner::Run r = runner.run(loop, kLoopCount, rewrite);
        if (r.counted != kLoopCount) state.SkipWithError("the loop did not count");
        iterations += kLoopCount;
        allocations += r.allocations;
    }
    state.counters["iterations/s"] =
        benchmark::Counter(double(iterations), benchmark::Counter::kIsRate);
    state.counters["allocations/iteration"] = double(allocations) / double(iterations);
}

void BM_CountingLoop(benchmark::State& state) {
    loop_benchmark(state, Loop::kCount, false);
}
void BM_StringLoop(benchmark::State& state) {
    loop_benchmark(state, Loop::kString, false);
}
void BM_CallLoop(benchmark::State& state) {
    loop_benchmark(state, Loop::kCall, false);
}
void BM_CountingLoopRewritten(benchmark::State& state) {
    loop_benchmark(state, Loop::kCount, true);
}
void BM_StringLoopRewritten(benchmark::State& state) {
    loop_benchmark(state, Loop::kString, true);
}
BENCHMARK(BM_CountingLoop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StringLoop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CallLoop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CountingLoopRewritten)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StringLoopRewritten)->Unit(benchmark::kMillisecond)->Iterations(3);

// --loop=count|string|call [--iterations=N] [--rewrite]: one run, "seconds allocations".
int run_one_loop(int argc, char** argv) {
    Loop loop = Loop::kCount;
    int n = 1000000;
    bool rewrite = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--loop=count") {
            loop = Loop::kCount;
        } else if (a == "--loop=string") {
            loop = Loop::kString;
        } else if (a == "--loop=call") {
            loop = Loop::kCall;
        } else if (a.rfind("--iterations=", 0) == 0) {
            n = std::atoi(a.c_str() + 13);
        } else if (a == "--rewrite") {
            rewrite = true;
        } else {
            std::fprintf(stderr, "vorlane-bench-language: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (n < 1) {
        std::fprintf(stderr, "vorlane-bench-language: --iterations must be at least 1\n");
        return 2;
    }
    LoopRunner runner;
    const LoopRunner::Run r = runner.run(loop, n, rewrite);
    if (r.counted != n) {
        std::fprintf(stderr, "vorlane-bench-language: the loop did not count to %d\n", n);
        return 1;
    }
    std::printf("%.6f %zu\n", r.seconds, r.allocations);
    return 0;
}

}  // namespace
}  // namespace vorlane

int main(int argc, char** argv) {
    if (argc > 1 && std::strncmp(argv[1], "--loop=", 7) == 0)
        return vorlane::run_one_loop(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
