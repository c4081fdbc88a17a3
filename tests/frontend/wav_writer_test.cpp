#include "frontend/wav_writer.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

// Rising zero crossings over a sample range, as a frequency.
double measured_hz(const std::vector<int16_t>& s, size_t from, size_t to, int rate) {
    int rises = 0;
    for (size_t i = from + 1; i < to; ++i) rises += s[i - 1] < 0 && s[i] >= 0;
    return rises * double(rate) / double(to - from);
}

TEST(SpeakerWav, SquareWaveOnlyWhileSounding) {
    // 440 Hz from 0.1 s to 0.6 s, silence around it.
    uint32_t divisor = uint32_t(Speaker::kTimerHz / 440 + 0.5);
    std::vector<SpeakerChange> changes = {{100000, divisor, true}, {600000, divisor, false}};
    auto s = render_speaker(changes, 1000000);
    ASSERT_EQ(s.size(), 44100u);
    for (size_t i = 0; i < 4410; ++i) ASSERT_EQ(s[i], 0) << i;
    for (size_t i = 26461; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
    EXPECT_NEAR(measured_hz(s, 4410, 26460, 44100), 440.0, 440 * 0.01);
}

}  // namespace
}  // namespace vorlane
