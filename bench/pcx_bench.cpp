// Decoding and drawing a 640 x 480 four-plane PCX file (as netpbm's ppmtopcx writes
// it) on a VGA page, from memory, the way 'l' does: chunk by chunk through the
// scratch buffer.
//
//   vorlane-bench-pcx [--pcx=FILE] [benchmark options]
//
// Without --pcx the picture is made here with ppmtopcx. scripts/bench-pcx runs this
// beside Pillow's decoder on the same file and prints the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "devices/video_modes.h"
#include "gfx/pictures.h"
#include "player/draw_state.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

std::string g_file;

class MemorySource final : public PcxSource {
public:
    explicit MemorySource(const std::string& s) : s_(s) {}
    int read(uint8_t* buffer, int n) override {
        const size_t k = std::min(size_t(n), s_.size() - at_);
        std::memcpy(buffer, s_.data() + at_, k);
        at_ += k;
        return int(k);
    }

private:
    const std::string& s_;
    size_t at_ = 0;
};

// A page of 16 colours: blocks, stripes and a dithered band, as pictures of the time
// mixed long runs with busy parts.
std::string make_picture() {
    static const unsigned char colours[16][3] = {
        {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
        {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
        {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
        {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    std::string ppm = "P6\n640 480\n255\n";
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            int c;
            if (y < 160)
                c = (x / 40 + y / 40) % 16;
            else if (y < 320)
                c = (x * x + y * 7) / 97 % 16;
            else
                c = ((x ^ y) & 1) ? 15 : (x / 80) % 8;
            ppm.append(reinterpret_cast<const char*>(colours[c]), 3);
        }
    TempFolder folder;
    const std::string in = folder.path() + "/pic.ppm", out = folder.path() + "/pic.pcx";
    std::ofstream(in, std::ios::binary) << ppm;
    if (std::system(("ppmtopcx -planes=4 " + in + " >" + out + " 2>/dev/null").c_str()) != 0)
        return {};
    std::ifstream f(out, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void BM_Pcx640x480FourPlanes(benchmark::State& state) {
    auto t = make_test_player();
    Player& p = t->player;
    p.shell.mode_allowed = 0x0F;
    if (set_video_mode(p, "VGA") != 1 || g_file.size() < 128) {
        state.SkipWithError("no VGA mode or no picture");
        return;
    }
    for (auto _ : state) {
        MemorySource source(g_file);
        benchmark::DoNotOptimize(draw_picture(p, source, 0, 0));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(g_file.size()));
    state.counters["file_bytes"] = double(g_file.size());
}
BENCHMARK(BM_Pcx640x480FourPlanes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlane

int main(int argc, char** argv) {
    using namespace vorlane;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pcx=", 6) == 0) {
            std::ifstream f(argv[i] + 6, std::ios::binary);
            std::ostringstream s;
            s << f.rdbuf();
            g_file = s.str();
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (g_file.empty()) g_file = make_picture();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
