// Figures for screenshots: what writing one PNG of a busy VGA screen costs, and its
// first part, reading the planes into palette indices (into RGB for the window:
// BM_RenderRgb in gfx_bench.cpp).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "frontend/posix_files.h"
#include "frontend/screenshot.h"
#include "frontend/virtual_host.h"
#include "platform/machine.h"

namespace vorlane {
namespace {

// A screen of many boxes, solid and patterned, in every colour: closer to a course's
// pages than a blank one, for the compressor too.
struct BusyVga {
    PosixFiles files;
    VirtualHost host{files};
    Machine m{MachineConfig{}, host};
    BusyVga() {
        m.gfx.set_video_mode(18);
        std::mt19937 rng(7);
        const uint8_t checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        for (int i = 0; i < 300; ++i) {
            const int x = int(rng() % 600), y = int(rng() % 440);
            m.gfx.set_colour(int(rng() % 16));
            m.gfx.set_fill_mask(i % 5 == 0 ? checker : nullptr);
            m.gfx.rectangle(3, x, y, x + int(rng() % 120), y + int(rng() % 90));
        }
    }
};

std::string shot_path() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/vorlane-bench-shot-" +
           std::to_string(::getpid()) + ".png";
}

void BM_ScreenshotVga(benchmark::State& state) {
    BusyVga v;
    const std::string path = shot_path();
    for (auto _ : state) benchmark::DoNotOptimize(save_screenshot(v.m, path));
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_ScreenshotVga)->Unit(benchmark::kMillisecond);

void BM_PlanesToIndices(benchmark::State& state) {
    BusyVga v;
    IndexedFrame frame;
    for (auto _ : state) v.m.video.render_indexed(frame);
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_PlanesToIndices)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorlane

BENCHMARK_MAIN();
