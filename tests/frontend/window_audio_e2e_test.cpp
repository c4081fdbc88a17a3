// The player binary in its window, its speaker through SDL's disk audio driver (the
// sound as raw 16-bit samples in a file): a melody comes out at its notes' pitches
// with silence around them. Skips where Xvfb is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "frontend/xvfb.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

const std::string kPlayer = std::string(VORLANE_BINARY_DIR) + "/bin/vorlane";

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WindowSound, MelodyComesOutAtItsPitches) {
#if !VORLANE_HAVE_SDL
    GTEST_SKIP() << "this build has no window (SDL2 was not found)";
#endif
    Xvfb xvfb;
    std::string why;
    if (!xvfb.start(why)) GTEST_SKIP() << "no X server: " << why;
    TempFolder folder;
    auto path = [&](const char* name) { return folder.path() + "/" + name; };
    // Tempo 64 (' ' and '`'), length 8: C, a pause, E, a pause, G; the pauses sound
    // above hearing, which is silence here.
    std::ofstream(path("MELODY.VRC")) << "@MS3.02\n\n\n VGA\n  2@h\nS  `  C P 8 E P 8 G\n  1@\n";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", path("sound.raw").c_str(), 1);
    Child player;
    bool started = player.start(folder.path(), {kPlayer, "MELODY.VRC"}, path("out.txt"),
                                path("err.txt"));
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_TRUE(started);
    ASSERT_EQ(player.wait(30000), 0) << slurp(path("err.txt"));

    std::string bytes = slurp(path("sound.raw"));
    if (bytes.empty()) GTEST_SKIP() << "SDL's disk audio driver wrote nothing";
    std::vector<int16_t> s(bytes.size() / 2);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    // Stretches of sound between at least 10 ms of exact zeros.
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < s.size();) {
        while (i < s.size() && s[i] == 0) ++i;
        if (i == s.size()) break;
        size_t from = i, zeros = 0;
        for (; i < s.size() && zeros < 441; ++i) zeros = s[i] == 0 ? zeros + 1 : 0;
        runs.push_back({from, i - zeros});
    }
    ASSERT_EQ(runs.size(), 3u) << "three notes, and silence before, between and after them";
    // The note table's 4186, 5274 and 6272 Hz four octaves down, as divisors of
    // 1193280 / f on a timer of 1193182 Hz.
    const int table_hz[] = {261, 329, 392};
    for (int i = 0; i < 3; ++i) {
        double want = 1193182.0 / (1193280 / table_hz[i]);
        auto [from, to] = runs[i];
        ASSERT_GT(to - from, 2000u) << i;
        // Whole periods between the first and the last rising zero crossing.
        size_t first = 0, last = 0;
        int periods = -1;
        for (size_t k = from + 1; k < to; ++k) {
            if (s[k - 1] >= 0 || s[k] < 0) continue;
            if (periods++ < 0) first = k;
            last = k;
        }
        ASSERT_GT(periods, 10) << i;
        EXPECT_NEAR(periods * 44100.0 / double(last - first), want, want * 0.01) << i;
    }
}

}  // namespace
}  // namespace vorlane
