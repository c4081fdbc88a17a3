// Figures for the player's own drawing paths in VGA mode: the XOR-filled box row by
// row through the graphics controller, and the ellipse engine.
#include <benchmark/benchmark.h>

#include "frontend/posix_files.h"
#include "frontend/virtual_host.h"
#include "gfx/primitives.h"
#include "platform/machine.h"
#include "player/draw_state.h"
#include "player/player.h"

namespace vorlane {
namespace {

struct VgaPlayer {
    PosixFiles files;
    VirtualHost host{files};
    Machine m{MachineConfig{}, host};
    Player p{m};
    VgaPlayer() {
        m.gfx.set_video_mode(18);
        p.video.screen_max_x = 639;
        p.video.screen_max_y = 479;
        install_colour_translation(p, Display::Vga);
    }
};

void BM_XorFilledBox(benchmark::State& state) {
    VgaPlayer v;
    set_write_mode(v.p, WriteMode::Xor);
    set_draw_colour(v.p, 4);
    for (auto _ : state) fill_box(v.p, 3, 5, 636, 470);
    state.SetItemsProcessed(state.iterations() * 634 * 466);
}
BENCHMARK(BM_XorFilledBox);

void BM_EllipseEngine(benchmark::State& state) {
    VgaPlayer v;
    set_write_mode(v.p, WriteMode::Transparent);
    set_draw_colour(v.p, 2);
    set_fill_pattern(v.p, int(state.range(0)));
    set_line_style(v.p, 0xFFFF);
    set_line_thickness(v.p, 3);
    for (auto _ : state) ellipse_shape(v.p, 20, 20, 620, 460, 0, 3600);
    state.SetLabel(state.range(0) == 8 ? "ring, solid fill" : "ring, checker fill");
}
BENCHMARK(BM_EllipseEngine)->Arg(8)->Arg(4);

// A filled ellipse without an outline, as Pillow's ImageDraw.ellipse(fill=...) draws
// one (scripts/bench-fill sets the two side by side): items are the pixels it covers.
void BM_FilledEllipse(benchmark::State& state) {
    VgaPlayer v;
    set_write_mode(v.p, WriteMode::Transparent);
    set_draw_colour(v.p, 2);
    set_line_thickness(v.p, 0);
    set_fill_pattern(v.p, 8);
    ellipse_shape(v.p, 20, 20, 620, 460, 0, 3600);
    int64_t covered = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) covered += v.m.gfx.get_pixel(x, y) != 0;
    set_fill_pattern(v.p, int(state.range(0)));
    for (auto _ : state) ellipse_shape(v.p, 20, 20, 620, 460, 0, 3600);
    state.SetItemsProcessed(state.iterations() * covered);
    state.SetLabel(state.range(0) == 8 ? "solid" : "checker");
}
BENCHMARK(BM_FilledEllipse)->Arg(8)->Arg(4);

void BM_RoundedBoxOutline(benchmark::State& state) {
    VgaPlayer v;
    set_write_mode(v.p, WriteMode::Transparent);
    set_fill_pattern(v.p, 0);
    set_line_style(v.p, 0xF0F0);
    set_line_thickness(v.p, 1);
    for (auto _ : state) rounded_box(v.p, 10, 10, 400, 300);
}
BENCHMARK(BM_RoundedBoxOutline);

}  // namespace
}  // namespace vorlane
BENCHMARK_MAIN();
