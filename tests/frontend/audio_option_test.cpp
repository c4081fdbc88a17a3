// --audio: the whole run's speaker output as a WAV file, in player time.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "frontend/headless.h"
#include "frontend/options.h"
#include "support/course_builder.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

uint32_t le32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(s[at + size_t(i)]);
    return v;
}

TEST(AudioOption, AHeadlessRunWritesItsMelodyAsWav) {
    TempFolder c;
    // C D E at tempo 256, then the course ends.
    const std::string course =
        CourseBuilder().page().line("S " + base96(256) + "  C D E").build("\r\n");
    std::ofstream(c.path() + "/COURSE.VRC", std::ios::binary) << course;
    const std::string wav = c.path() + "/run.wav";
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse_options({"--headless", "--clock=ms", "--mount", "C=" + c.path(), "--home",
                               std::string(VORLANE_BINARY_DIR) + "/share/vorlane", "--audio", wav,
                               "--time-limit=60000", "COURSE.VRC"},
                              o, error))
        << error;
    EXPECT_EQ(run_headless(o), 0);

    const std::string w = read_all(wav);
    ASSERT_GT(w.size(), 44u);
    EXPECT_EQ(w.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(w, 24), 44100u);
    const size_t samples = (w.size() - 44) / 2;
    // The title screen, then three notes of 512 ms: the file lasts the whole run.
    EXPECT_GT(samples, size_t(44100 * (3.5 + 3 * 0.512)));
    std::vector<int16_t> pcm(samples);
    std::memcpy(pcm.data(), w.data() + 44, samples * 2);
    // The notes follow each other without a pause: 1.536 s of sound, in thirds of
    // rising edges counted.
    size_t first = 0, last = samples;
    while (first < samples && pcm[first] == 0) ++first;
    while (last > first && pcm[last - 1] == 0) --last;
    EXPECT_NEAR(double(last - first) / 44100, 3 * 0.512, 3 * 0.512 * 0.01);
    const size_t note = (last - first) / 3;
    const double hz[] = {261.6, 293.7, 329.6};
    for (size_t n = 0; n < 3; ++n) {
        int edges = 0;
        const size_t from = first + n * note + 50, to = first + (n + 1) * note - 50;
        for (size_t i = from + 1; i < to; ++i)
            if (pcm[i - 1] <= 0 && pcm[i] > 0) ++edges;
        EXPECT_NEAR(edges / (double(to - from) / 44100), hz[n], hz[n] * 0.01) << n;
    }
    // Silence after the last note.
    EXPECT_EQ(pcm[samples - 1], 0);
}

}  // namespace
}  // namespace vorlane
