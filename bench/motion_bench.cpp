// Figures for moving pictures on VGA: an 80 x 60 area moved 100 pixels and back with
// 'X' in place (steps of 2, inside its margin) and with two images per step (steps of
// 20), copied with 'A' (steps of 2), and a morph of a 9-point polyline in 8 steps with
// a trail of 2, there and back in erase mode. No pauses: only drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "player/draw_state.h"
#include "script/handlers.h"
#include "support/course_builder.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

struct VgaCourse {
    std::unique_ptr<TestPlayer> t;
    Player& p;
    explicit VgaCourse(const std::string& lines) : t(make_player()), p(t->player) {
        p.m.gfx.set_video_mode(18);
        p.video.screen_max_x = 639;
        p.video.screen_max_y = 479;
        install_colour_translation(p, Display::Vga);
        t->load_text(lines);
    }
    static std::unique_ptr<TestPlayer> make_player() {
        MachineConfig c = test_config();
        c.adapter = AdapterKind::Vga;
        return make_test_player(c);
    }
    // Position of the n-th line (from 0).
    Pos line(int n) {
        Pos at = 0;
        for (int k = 0; k < n; ++k) at = p.course.next_line(at);
        return at;
    }
};

// The area at (100 + from, 100), moved count steps of (dx, dy).
std::string area_line(char letter, int from, int count, int dx, int dy) {
    Cmd c(letter);
    c.at(1, point(100, 100)).at(5, base96(0)).at(7, "     ");
    c.at(12, point(from, 0)).at(16, point(0, 0)).at(20, point(79, 59));
    return c.str() + small(count) + num10(dx + 512) + num10(dy + 512);
}

void contents(Player& p) {
    Gfx& g = p.m.gfx;
    g.set_colour(p.draw.colour_map[2]);
    g.rectangle(Gfx::kFilled, 120, 115, 160, 145);
    g.set_colour(p.draw.colour_map[4]);
    g.rectangle(Gfx::kFilled, 130, 120, 150, 140);
}

// There and back by 100 pixels.
void run_area(benchmark::State& state, char letter, int dx, int dy) {
    const int count = 100 / dx;
    VgaCourse v(area_line(letter, 0, count, dx, dy) + "\n" +
                area_line(letter, 100, count, -dx, -dy) + "\n");
    contents(v.p);
    const Pos there = v.line(0), back = v.line(1);
    for (auto _ : state) {
        cmd_area(v.p, there);
        cmd_area(v.p, back);
    }
    state.SetItemsProcessed(state.iterations() * 2 * count);  // steps
}

void BM_XorAreaInPlaceSteps(benchmark::State& state) {
    run_area(state, 'X', 2, 0);
}
BENCHMARK(BM_XorAreaInPlaceSteps);

void BM_XorAreaTwoImageSteps(benchmark::State& state) {
    run_area(state, 'X', 20, 0);
}
BENCHMARK(BM_XorAreaTwoImageSteps);

void BM_CopyAreaSteps(benchmark::State& state) {
    run_area(state, 'A', 2, 0);
}
BENCHMARK(BM_CopyAreaSteps);

std::string z_line(int x0, int y0, int steps, int trail,
                   const std::vector<std::pair<int, int>>& pts) {
    Cmd c('Z');
    c.at(1, point(x0, y0)).at(5, small(1)).at(6, small(0)).at(7, small(2)).at(8, "    ");
    c.at(12, small(1)).at(13, small(steps)).at(14, small(trail));
    std::string s = c;
    for (auto [x, y] : pts) s += point(x, y);
    return s;
}

void BM_MorphPolyline(benchmark::State& state) {
    const std::vector<std::pair<int, int>> house = {
        {0, 50}, {120, 50}, {120, 130}, {0, 130}, {0, 50}, {60, 0}, {120, 50}, {45, 130}, {45, 90}};
    const std::vector<std::pair<int, int>> tower = {{0, 80}, {60, 80}, {60, 280}, {0, 280}, {0, 80},
                                                    {30, 0}, {60, 80}, {20, 280}, {20, 230}};
    VgaCourse v(z_line(60, 150, 0, 0, house) + "\n" + z_line(420, 100, 8, 2, tower) + "\n");
    const Pos a = v.line(0), b = v.line(1);
    cmd_polyline(v.p, a);
    for (auto _ : state) {
        cmd_polyline(v.p, b);
        v.p.interp.erase_mode = 1;
        cmd_polyline(v.p, b);
        v.p.interp.erase_mode = 0;
    }
    state.SetItemsProcessed(state.iterations() * 2 * 10);  // morph steps
}
BENCHMARK(BM_MorphPolyline);

}  // namespace
}  // namespace vorlane

BENCHMARK_MAIN();
