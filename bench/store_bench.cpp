// Figures for the screen store: one save and one restore of the whole screen per
// iteration, per layout, with the pool in expanded or conventional memory.
#include <benchmark/benchmark.h>

#include "devices/ems_use.h"
#include "devices/pool.h"
#include "frontend/posix_files.h"
#include "frontend/virtual_host.h"
#include "gfx/screen_store.h"
#include "platform/machine.h"
#include "player/buffers.h"
#include "player/player.h"

namespace vorlane {
namespace {

struct Rig {
    PosixFiles files;
    VirtualHost host{files};
    Machine m;
    Player p{m};

    // The flag is set before ems_init runs. Conventional memory is allocated for the course buffer
    // only when ems_course_buffer returns false, and the mapping comes last, once a buffer exists
    // either way.
    Rig(AdapterKind adapter, bool ems) : m(config(adapter), host) {
        p.shell.ems_enabled = ems;
        ems_init(p);
        if (!ems_course_buffer(p)) allocate_course_buffer(p);
        ems_map_course(p);
    }
    // Static, because the initializer list calls it before any body code has run.
    static MachineConfig config(AdapterKind adapter) {
        MachineConfig c;
        c.adapter = adapter;
        return c;
    }
};

const struct {
    const char* name;
    AdapterKind adapter;
    ScreenMode mode;
    StoreLayout layout;
    // 0 means that no pool is reserved for the case.
    int pool_pages;
} kCases[] = {
    {"VGA single", AdapterKind::Vga, ScreenMode::Vga, StoreLayout::VgaSingle, 10},
    {"VGA split", AdapterKind::Vga, ScreenMode::Vga, StoreLayout::VgaSplit, 4},
    {"EGA", AdapterKind::Ega, ScreenMode::Ega, StoreLayout::Ega, 0},
    {"CGA", AdapterKind::Cga, ScreenMode::Cga, StoreLayout::Cga, 1},
    {"Hercules", AdapterKind::Hercules, ScreenMode::Hercules, StoreLayout::Hercules, 0},
};

// The first argument is a row of kCases, the second turns expanded memory on. All setup stays
// outside the loop.
void BM_SaveAndRestore(benchmark::State& state) {
    const auto& c = kCases[state.range(0)];
    const bool ems = state.range(1) != 0;
    Rig rig(c.adapter, ems);
    rig.m.video.set_mode(c.mode);
    if (c.pool_pages) pool_reserve(rig.p, c.pool_pages);
    rig.p.video.layout = c.layout;
    for (auto _ : state) {
        // Both directions fall in one iteration, so the time reported is their sum.
        screen_store_copy(rig.p, 1);
        screen_store_copy(rig.p, 0);
    }
    state.SetLabel(std::string(c.name) + (ems ? ", expanded" : ", conventional"));
}
// Five rows by two memory kinds make ten runs; a row added to kCases runs only if its index is
// added here.
BENCHMARK(BM_SaveAndRestore)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorlane

BENCHMARK_MAIN();
