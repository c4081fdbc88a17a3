// How fast the interpreter walks a course: lines dispatched per second, with the
// keyboard poll and the pacing step after every line, the course loader, and loops
// that jump to a label and from page to page.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "frontend/run_trace.h"

#include "script/interpreter.h"
#include "script/loader.h"
#include "support/course_builder.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

std::string long_course(int pages, int lines_per_page) {
    CourseBuilder b;
    b.mode("TXT");
    for (int i = 0; i < pages; ++i) {
        b.page();
        for (int j = 0; j < lines_per_page; ++j)
            b.line(j % 3 == 0   ? std::string("Llabel")
                   : j % 3 == 1 ? Cmd('p').at(1, base96(0)).str()
                                : "R");
    }
    return b.build();
}

void BM_RunCourse(benchmark::State& state) {
    auto t = make_test_player();
    std::string text = long_course(100, 100);
    int64_t lines = 0;
    for (auto _ : state) {
        t->load_text(text);
        benchmark::DoNotOptimize(run_course(t->player));
        lines += 100 * 100;
    }
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunCourse)->Unit(benchmark::kMillisecond);

// The same walk with --trace on, its lines going to a temporary file.
void BM_RunCourseTraced(benchmark::State& state) {
    auto t = make_test_player();
    std::string text = long_course(100, 100);
    std::FILE* out = std::tmpfile();
    RunTrace trace(out);
    t->player.observer = &trace;
    int64_t lines = 0;
    for (auto _ : state) {
        t->load_text(text);
        benchmark::DoNotOptimize(run_course(t->player));
        lines += 100 * 100;
        std::rewind(out);
    }
    std::fclose(out);
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunCourseTraced)->Unit(benchmark::kMillisecond);

void BM_LoadCourse(benchmark::State& state) {
    auto t = make_test_player();
    t->player.shell.use_course_mode = false;
    std::string text = long_course(60, 100);
    t->write_file("C:\\BENCH.VRC", text);
    for (auto _ : state) {
        std::string path = "C:\\BENCH.VRC";
        benchmark::DoNotOptimize(load_course(t->player, path));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LoadCourse)->Unit(benchmark::kMillisecond);

// A counting loop of 'M' and a 'G' back to a label at the end of a long page, and
// the same loop jumping between two pages after fifty others (a page start each).
constexpr int kJumps = 50000;

std::string label_loop_course() {
    CourseBuilder b;
    b.mode("TXT");
    b.page("e");
    for (int i = 0; i < 40; ++i) b.line("R");
    b.line("LTOP");
    b.line("MA=A+1:c=A<" + std::to_string(kJumps));
    b.line(Cmd('G').at(1, pair(5, 3)).at(2, base96(0)).at(4, "c").text(7, "TOP"));
    return b.build();
}

std::string page_loop_course() {
    CourseBuilder b;
    b.mode("TXT");
    for (int i = 0; i < 50; ++i) {
        b.page("e");
        for (int j = 0; j < 10; ++j) b.line("R");
    }
    b.page("e");
    b.line("MA=A+1:c=A<" + std::to_string(kJumps));
    b.line(Cmd('G').at(1, pair(3, 3)).at(2, base96(52)).at(4, "c"));
    b.page("e");
    b.line(Cmd('G').at(1, pair(3, 3)).at(2, base96(51)).at(4, "c"));
    return b.build();
}

void run_loop(benchmark::State& state, const std::string& text) {
    auto t = make_test_player();
    int64_t jumps = 0;
    for (auto _ : state) {
        t->load_text(text);
        t->player.vars.numeric_vars[0] = 0;
        benchmark::DoNotOptimize(run_course(t->player));
        if (t->player.vars.numeric_vars[0] != kJumps) state.SkipWithError("the loop did not count");
        jumps += kJumps;
    }
    state.counters["iterations/s"] = benchmark::Counter(double(jumps), benchmark::Counter::kIsRate);
}

void BM_LabelJumps(benchmark::State& state) {
    run_loop(state, label_loop_course());
}
BENCHMARK(BM_LabelJumps)->Unit(benchmark::kMillisecond);

void BM_PageJumps(benchmark::State& state) {
    run_loop(state, page_loop_course());
}
BENCHMARK(BM_PageJumps)->Unit(benchmark::kMillisecond);

// A page call and its return in a course of `pages` pages: page 1 counts and calls
// page 2, which returns; the other pages are ten lines each and no 'R' anywhere, so
// nothing the caller's page needs lies near it.
std::string page_call_course(int pages) {
    CourseBuilder b;
    b.mode("TXT");
    b.page("e");
    b.line("MA=A+1:c=A<" + std::to_string(kJumps));
    b.line(Cmd('D').at(1, pair(3, 0)).at(2, base96(2)));
    b.line(Cmd('G').at(1, pair(1, 3)).at(2, base96(1)).at(4, "c"));
    b.page("e");
    b.line(Cmd('D').at(1, pair(4, 0)).at(2, base96(0)));
    for (int i = 2; i < pages; ++i) {
        b.page("e");
        for (int j = 0; j < 10; ++j) b.line("Lfiller");
    }
    return b.build();
}

void BM_PageCall(benchmark::State& state) {
    run_loop(state, page_call_course(int(state.range(0))));
}
BENCHMARK(BM_PageCall)->Arg(2)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlane

BENCHMARK_MAIN();
