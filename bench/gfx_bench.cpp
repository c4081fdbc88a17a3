// Figures for the graphics library in VGA mode (640x480, 16 colours).
#include <benchmark/benchmark.h>

#include <vector>

#include "frontend/posix_files.h"
#include "frontend/virtual_host.h"
#include "platform/machine.h"

namespace vorlane {
namespace {

// Members are built in declaration order, so each exists before the next takes a reference to it,
// and they must not be reordered. Every benchmark makes its own, outside the timed loop.
struct Vga {
    PosixFiles files;
    VirtualHost host{files};
    Machine m{MachineConfig{}, host};
    Vga() { m.gfx.set_video_mode(18); }
};

void BM_ClearScreen(benchmark::State& state) {
    Vga v;
    for (auto _ : state) v.m.gfx.clear_screen();
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_ClearScreen);

void BM_RectangleFill(benchmark::State& state) {
    Vga v;
    const uint8_t mask[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    if (state.range(0)) v.m.gfx.set_fill_mask(mask);
    int c = 0;
    for (auto _ : state) {
        // The colour runs 1 to 15, then 0, so each fill differs from the one before.
        v.m.gfx.set_colour(++c & 15);
        // Columns 3 to 636 and rows 5 to 470, both ends included, give the 634 x 466 pixels
        // counted below.
        v.m.gfx.rectangle(3, 3, 5, 636, 470);  // unaligned edges
    }
    state.SetItemsProcessed(state.iterations() * 634 * 466);
    state.SetLabel(state.range(0) ? "patterned" : "solid");
}
BENCHMARK(BM_RectangleFill)->Arg(0)->Arg(1);

void BM_FloodFillFullScreen(benchmark::State& state) {
    Vga v;
    int c = 0;
    for (auto _ : state) {
        // Gives 2 to 8, then 1: never the 15 passed to flood_fill, and never the colour the
        // previous pass left on the screen.
        v.m.gfx.set_colour(1 + (++c & 7));
        v.m.gfx.flood_fill(320, 240, 15);
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FloodFillFullScreen);

void BM_GetPutFullScreen(benchmark::State& state) {
    Vga v;
    std::vector<uint8_t> image(v.m.gfx.image_size(0, 0, 639, 479));
    for (auto _ : state) {
        v.m.gfx.get_image(0, 0, 639, 479, image.data(), image.size());
        // At x = 3 the 640-pixel image would reach column 642, past the last column, 639; the item
        // count stays a full screen.
        v.m.gfx.put_image(int(state.range(0)), 0, image.data(), image.size(), PutAction::Replace);
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
    state.SetLabel(state.range(0) ? "put at x = 3" : "put at x = 0");
}
BENCHMARK(BM_GetPutFullScreen)->Arg(0)->Arg(3);

void BM_RenderRgb(benchmark::State& state) {
    Vga v;
    // Kept outside the loop so that later passes can reuse its storage.
    std::vector<uint8_t> rgb;
    int w, h;
    for (auto _ : state) v.m.video.render_rgb(rgb, w, h);
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_RenderRgb);

}  // namespace
}  // namespace vorlane

BENCHMARK_MAIN();
