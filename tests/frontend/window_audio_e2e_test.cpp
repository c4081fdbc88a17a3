// The player binary in its window, its speaker through SDL's disk audio driver (the
// sound as raw 16-bit samples in a file): a melody comes out at its notes' pitches
// with silence around them, and not at all once Ctrl+F12 muted it. Skips where Xvfb
// is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "frontend/xvfb.h"
#include "support/sound_samples.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

const std::string kPlayer = std::string(VORLANE_BINARY_DIR) + "/bin/vorlane";

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Plays the melody course in the window with the disk driver; with mute, Ctrl+F12 is
// pressed during the title screen. The samples written, empty when none.
std::vector<int16_t> play_melody(bool mute, std::string& out) {
    Xvfb xvfb;
    std::string why;
    if (!xvfb.start(why)) {
        out = "no X server: " + why;
        return {};
    }
    TempFolder folder;
    auto path = [&](const char* name) { return folder.path() + "/" + name; };
    // Tempo 64 (' ' and '`'), length 8: C, a pause, E, a pause, G; the pauses sound
    // above hearing, which is silence here.
    std::ofstream(path("MELODY.VRC")) << "@MS3.02\n\n\n VGA\n  2@h\nS  `  C P 8 E P 8 G\n  1@\n";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", path("sound.raw").c_str(), 1);
    Child player;
    bool started =
        player.start(folder.path(), {kPlayer, "MELODY.VRC"}, path("out.txt"), path("err.txt"));
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    EXPECT_TRUE(started);
    if (!started) return {};
    if (mute) {
        const unsigned long window = find_window("vorlane$");
        EXPECT_NE(window, 0u) << "no window appeared";
        if (window == 0) return {};
        const std::string id = std::to_string(window);
        bool ok = false;
        run_command("xdotool mousemove --window " + id + " 100 100 && sleep 0.5 && " +
                        "xdotool key ctrl+F12",
                    ok);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(player.wait(30000), 0) << slurp(path("err.txt"));
    out = slurp(path("out.txt"));
    return samples_from_bytes(slurp(path("sound.raw")));
}

TEST(WindowSound, MelodyComesOutAtItsPitches) {
#if !VORLANE_HAVE_SDL
    GTEST_SKIP() << "this build has no window (SDL2 was not found)";
#endif
    std::string out;
    std::vector<int16_t> s = play_melody(false, out);
    if (s.empty()) GTEST_SKIP() << "nothing written: " << out;
    auto runs = sounding_runs(s);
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

TEST(WindowSound, CtrlF12Mutes) {
#if !VORLANE_HAVE_SDL
    GTEST_SKIP() << "this build has no window (SDL2 was not found)";
#endif
    if (!have_program("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    std::string out;
    std::vector<int16_t> s = play_melody(true, out);
    if (s.empty()) GTEST_SKIP() << "nothing written: " << out;
    EXPECT_TRUE(sounding_runs(s).empty());
    EXPECT_EQ(out, "vorlane: sound muted\n");
}

}  // namespace
}  // namespace vorlane
