// Speed of the course language: statements per second for a mix of numeric and
// string statements, and lines per second of a counting loop course ('M' A=A+1,
// then 'G' back while A is below N), timed beside the same loop in bwbasic.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "expr/evaluator.h"
#include "expr/vars.h"
#include "frontend/posix_files.h"
#include "frontend/virtual_host.h"
#include "platform/machine.h"
#include "script/interpreter.h"
#include "shell/buffers.h"
#include "shell/player.h"

namespace vorlane {
namespace {

constexpr int kLoopCount = 200000;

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

// The counting loop as a course: page 1 holds "MA=A+1:c=A<N" and a 'G' kind 1 to
// line 1 while flag c is set.
std::string loop_course(int n) {
    const auto base96 = [](int v) { return std::string{char(32 + v / 96), char(32 + v % 96)}; };
    std::string go = "G";
    go += char(32 + 1 * 6 + 3);  // kind 1 (line of this page), condition 3 (flag set)
    go += base96(1);
    go += "c";
    const std::string lines[] = {
        "@MS3.02", "", "", " TXT", "  3@e", "MA=A+1:c=A<" + std::to_string(n), go, "  1@"};
    std::string text;
    for (const std::string& l : lines) text += l + std::string(1, '\0');
    return text;
}

double g_loop_seconds = 0;  // of the last run, for the comparison with bwbasic

void BM_CountingLoop(benchmark::State& state) {
    PosixFiles files;
    VirtualHost host(files);
    MachineConfig config;
    config.start_epoch_seconds = 0;
    Machine m(config, host);
    Player p(m);
    std::vector<uint8_t> buffer(kCourseBufferBytes, 0);
    attach_course_buffer(p, buffer.data());
    const std::string text = loop_course(kLoopCount);
    size_t lines = 0;
    for (auto _ : state) {
        std::fill(buffer.begin(), buffer.end(), 0);
        std::copy(text.begin(), text.end(), buffer.begin());
        p.course.text_end = Pos(text.size());
        reset_interpreter(p);
        set_numeric(p.vars, 'A', 0);
        const auto start = std::chrono::steady_clock::now();
        run_course(p);
        g_loop_seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (var_number(p.vars, 'A') != kLoopCount) state.SkipWithError("the loop did not count");
        lines += 2 * size_t(kLoopCount);
    }
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CountingLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same loop in BASIC, run by Debian's bwbasic; seconds, or a negative number
// when bwbasic is not there.
double bwbasic_seconds(int n) {
    const std::string path = "vorlane_bench_loop.bas";
    {
        std::ofstream f(path);
        f << "10 A = 0\n20 FOR I = 1 TO " << n << "\n30 A = A + 1\n40 NEXT I\n60 SYSTEM\n";
    }
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(("bwbasic " + path + " </dev/null >/dev/null 2>&1").c_str());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::remove(path.c_str());
    return rc == 0 ? seconds : -1;
}

}  // namespace
}  // namespace vorlane

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    using namespace vorlane;
    if (g_loop_seconds <= 0) return 0;
    const double basic = bwbasic_seconds(kLoopCount);
    std::printf("\ncounting loop to %d: vorlane %.3f s (%.0f lines/s, %.0f iterations/s)\n",
                kLoopCount, g_loop_seconds, 2 * kLoopCount / g_loop_seconds,
                kLoopCount / g_loop_seconds);
    if (basic < 0) {
        std::printf("bwbasic: not found (apt-get install bwbasic)\n");
        return 0;
    }
    std::printf("same loop in bwbasic (FOR ... NEXT with A=A+1): %.3f s (%.0f iterations/s)\n",
                basic, kLoopCount / basic);
    std::printf("ratio bwbasic time / vorlane time: %.2f\n", basic / g_loop_seconds);
    return 0;
}
