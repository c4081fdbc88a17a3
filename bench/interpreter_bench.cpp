// How fast the interpreter walks a course: lines dispatched per second, with the
// keyboard poll and the pacing step after every line, and the course loader.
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

}  // namespace
}  // namespace vorlane

BENCHMARK_MAIN();
