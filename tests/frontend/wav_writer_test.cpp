#include "frontend/wav_writer.h"

#include <gtest/gtest.h>

#include "support/sound_samples.h"

namespace vorlane {
namespace {

TEST(SpeakerWav, PauseToneIsSilence) {
    // A melody's pause drives the speaker at about 33 kHz, above hearing: at 44.1 kHz
    // it could only come out as an alias.
    std::vector<SpeakerChange> changes = {{0, 1193280 / 32767, true}};
    for (int16_t v : render_speaker(changes, 100000)) ASSERT_EQ(v, 0);
}

TEST(SpeakerWav, SquareWaveOnlyWhileSounding) {
    // 440 Hz from 0.1 s to 0.6 s, silence around it.
    uint32_t divisor = uint32_t(Speaker::kTimerHz / 440 + 0.5);
    std::vector<SpeakerChange> changes = {{100000, divisor, true}, {600000, divisor, false}};
    auto s = render_speaker(changes, 1000000);
    ASSERT_EQ(s.size(), 44144u);  // the run and the millisecond of a last fade
    for (size_t i = 0; i < 4410; ++i) ASSERT_EQ(s[i], 0) << i;
    // Silence again after the tone's 1 ms fade.
    for (size_t i = 26460 + 45; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
    EXPECT_NEAR(measured_hz(s, 4410, 26460, 44100), 440.0, 440 * 0.01);
}

}  // namespace
}  // namespace vorlane
