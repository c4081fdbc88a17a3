// Characters drawn per second: a page of German text in the default font, laid out by
// the text renderer, on VGA (through the graphics controller) and on Hercules
// (through the library's image output). The Watched runs gather the page text as
// --report and --page-text do; the others have no observer, as a plain run.
#include <benchmark/benchmark.h>

#include <string>

#include "frontend/page_text.h"
#include "frontend/posix_files.h"
#include "frontend/virtual_host.h"
#include "gfx/fonts.h"
#include "gfx/text_render.h"
#include "platform/machine.h"
#include "player/buffers.h"
#include "player/draw_state.h"
#include "player/player.h"

namespace vorlane {
namespace {

MachineConfig config_for(Display d) {
    MachineConfig c;
    c.adapter = d == Display::Hercules ? AdapterKind::Hercules : AdapterKind::Vga;
    return c;
}

struct TextPlayer {
    PosixFiles files;
    VirtualHost host{files};
    Machine m;
    Player p{m};
    bool ready = false;
    explicit TextPlayer(Display d) : m(config_for(d), host) {
        const bool herc = d == Display::Hercules;
        m.gfx.set_video_mode(herc ? 8 : 18);
        p.video.screen_max_x = int16_t(herc ? 719 : 639);
        p.video.screen_max_y = int16_t(herc ? 347 : 479);
        install_colour_translation(p, d);
        m.dos.mount('Z', VORLANE_HOME_DIR);
        p.shell.font_dir = "Z:\\VRFONTS\\";
        p.shell.course_dir = "Z:\\";
        ready =
            allocate_font_arena(p) && allocate_scratch_buffer(p) && font_select(p, "VORLANE") != -1;
    }
};

// 20 lines of about 70 characters, umlauts included, justified in a 600-pixel box.
std::string page() {
    const std::string line =
        "Die Gr\x94\xE1"
        "e der Fl\x84"
        "che ergibt sich aus L\x84nge mal Breite; "
        "\x9A"
        "bung macht den Meister.";
    std::string text;
    for (int i = 0; i < 20; ++i) text += line + (i % 5 == 4 ? "~" : "|");
    return text;
}

void draw_page(benchmark::State& state, Display d, int write_mode, bool watched = false) {
    TextPlayer t(d);
    if (!t.ready) {
        state.SkipWithError("VORLANE.VRF not built");
        return;
    }
    Player& p = t.p;
    set_write_mode(p, WriteMode(write_mode));
    set_text_colours(p, 1, 0);
    p.text.text_align = 2;
    p.text.line_width = 600 * 32;
    set_left_margin(p, 20);
    PageText watch;
    if (watched) {
        p.observer = &watch;
        watch.page_begins(p, 0);
    }
    const std::string text = page();
    for (auto _ : state) draw_text(p, 20 * 32, 10, text);
    p.observer = nullptr;
    state.SetItemsProcessed(state.iterations() * int64_t(text.size()));
    state.SetLabel("characters");
}

void BM_TextVgaTransparent(benchmark::State& s) {
    draw_page(s, Display::Vga, 2);
}
void BM_TextVgaOpaque(benchmark::State& s) {
    draw_page(s, Display::Vga, 1);
}
void BM_TextHerculesTransparent(benchmark::State& s) {
    draw_page(s, Display::Hercules, 2);
}
void BM_TextHerculesOpaque(benchmark::State& s) {
    draw_page(s, Display::Hercules, 1);
}
void BM_TextVgaTransparentWatched(benchmark::State& s) {
    draw_page(s, Display::Vga, 2, true);
}
BENCHMARK(BM_TextVgaTransparent);
BENCHMARK(BM_TextVgaTransparentWatched);
BENCHMARK(BM_TextVgaOpaque);
BENCHMARK(BM_TextHerculesTransparent);
BENCHMARK(BM_TextHerculesOpaque);

}  // namespace
}  // namespace vorlane
BENCHMARK_MAIN();
