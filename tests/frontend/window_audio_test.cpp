// The speaker's live sound: the band-limited renderer, the speaker's hand-over of its
// changes, and the SDL device with SDL's disk driver, which writes what it plays to
// a file (raw 16-bit samples) that the tests measure.
#include "frontend/window_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "frontend/speaker_synth.h"
#include "frontend/wav_writer.h"
#include "support/sound_samples.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

uint32_t divisor_for(double hz) {
    return uint32_t(Speaker::kTimerHz / hz + 0.5);
}
double hz_of(uint32_t divisor) {
    return Speaker::kTimerHz / divisor;
}

// The power of one frequency in a stretch of samples (Goertzel), per sample squared.
double power_at(const std::vector<int16_t>& s, size_t from, size_t to, double hz) {
    double w = 2 * kPi * hz / kRate, c = 2 * std::cos(w), a = 0, b = 0;
    for (size_t i = from; i < to; ++i) {
        // A Hann window keeps the strong lines from leaking into the weak ones.
        double hann = 0.5 - 0.5 * std::cos(2 * kPi * double(i - from) / double(to - from));
        double next = s[i] * hann + c * a - b;
        b = a;
        a = next;
    }
    return (a * a + b * b - c * a * b) / double(to - from) / double(to - from);
}

std::vector<int16_t> synth_render(const std::vector<SpeakerChange>& changes, uint64_t end_us,
                                  bool muted = false) {
    SpeakerSynth synth(kRate);
    synth.set_muted(muted);
    for (const SpeakerChange& c : changes) synth.push(c);
    std::vector<int16_t> out(size_t(end_us * kRate / 1000000));
    // In uneven slices, as an audio device asks for them.
    size_t done = 0, slice = 1;
    while (done < out.size()) {
        size_t n = std::min(out.size() - done, slice);
        synth.render(uint64_t(done) * 1000000 / kRate, out.data() + done, n);
        done += n;
        slice = slice * 3 % 1021 + 1;
    }
    return out;
}

TEST(SpeakerSynth, TonesAtTheirFrequencyAndExactSilenceAround) {
    // From the lowest tone of the timer to the top of the note table.
    for (double hz : {18.21, 130.8, 261.6, 440.0, 1000.0, 4186.0, 7902.0}) {
        uint32_t d = divisor_for(hz);
        auto s = synth_render({{100000, d, true}, {1100000, d, false}}, 1300000);
        size_t on = 4410, off = 4410 * 11;
        for (size_t i = 0; i < on; ++i) ASSERT_EQ(s[i], 0) << hz << " Hz, sample " << i;
        // After the fade-out (1 ms) nothing but zeros: no tail, no offset.
        for (size_t i = off + 45; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << hz << " Hz, " << i;
        EXPECT_NEAR(measured_hz(s, on + 100, off - 100), hz_of(d), hz_of(d) * 0.01) << hz;
        // No offset while it sounds: the mean over whole periods is near zero.
        double period = kRate / hz_of(d);
        size_t periods = size_t((off - on - 200) / period);
        size_t to = on + 100 + size_t(periods * period);
        double sum = 0;
        for (size_t i = on + 100; i < to; ++i) sum += s[i];
        EXPECT_LT(std::fabs(sum / double(to - on - 100)), SpeakerSynth::kAmplitude * 0.01) << hz;
    }
}

TEST(SpeakerSynth, TonesFadeInAndOutWithoutAClick) {
    // A hard edge would jump to the full amplitude at once; the wave's loudness grows
    // and falls over a millisecond instead (44 samples).
    const double a = SpeakerSynth::kAmplitude;
    for (double hz : {130.8, 440.0, 3000.0}) {
        uint32_t d = divisor_for(hz);
        auto s = synth_render({{100000, d, true}, {200000, d, false}}, 300000);
        size_t on = 4410, off = 8820;
        for (size_t k = 0; k < 44; ++k) {
            ASSERT_LE(std::abs(s[on + k]), a * 1.25 * double(k + 1) / 44 + 1) << hz << " in " << k;
            ASSERT_LE(std::abs(s[off + k]), a * 1.25 * double(44 - k) / 44 + 1)
                << hz << " out " << k;
        }
        EXPECT_EQ(s[off + 44], 0) << hz;
    }
}

TEST(SpeakerSynth, HighTonesDoNotAlias) {
    // The fifth harmonic of 7459 Hz (A sharp, the table's eighth octave) lies above half
    // the sample rate; a hard-edged square folds it back to 44100 - 37295 = 6805 Hz.
    uint32_t d = divisor_for(7459);
    double f = hz_of(d);
    std::vector<SpeakerChange> tone = {{0, d, true}};
    auto ours = synth_render(tone, 500000);
    // A hard-edged square, as a naive renderer makes it.
    std::vector<int16_t> hard(kRate / 2);
    for (size_t i = 0; i < hard.size(); ++i)
        hard[i] = std::fmod(i * f / kRate, 1.0) < 0.5 ? 8000 : -8000;
    double alias = kRate - 5 * f;
    auto ratio_db = [&](const std::vector<int16_t>& s) {
        return 10 * std::log10(power_at(s, 1000, s.size(), alias) / power_at(s, 1000, s.size(), f));
    };
    EXPECT_GT(ratio_db(hard), -20) << "the check sees the hard edges' alias";
    EXPECT_LT(ratio_db(ours), -30);
}

TEST(SpeakerSynth, InaudibleMutedAndStoppedAreZeros) {
    uint32_t pause = 1193280 / 32767;  // a melody's pause: 33 kHz
    uint32_t a = divisor_for(440);
    struct Case {
        const char* what;
        std::vector<SpeakerChange> changes;
        bool muted;
    } cases[] = {
        {"pause tone", {{0, pause, true}}, false},
        {"muted", {{0, a, true}}, true},
        {"gate off", {{0, a, false}}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        auto s = synth_render(c.changes, 200000, c.muted);
        for (size_t i = 0; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << c.what << " " << i;
    }
}

TEST(SpeakerSynth, PitchChangesKeepThePhase) {
    // C, D, E joined without a gap: the wave runs on (no sample jumps more than a
    // square's own edge) and each note has its pitch.
    uint32_t c = divisor_for(261.6), dd = divisor_for(293.7), e = divisor_for(329.6);
    auto s = synth_render({{0, c, true}, {200000, dd, true}, {400000, e, true}, {600000, e, false}},
                          700000);
    EXPECT_NEAR(measured_hz(s, 200, 8700), hz_of(c), hz_of(c) * 0.01);
    EXPECT_NEAR(measured_hz(s, 8900, 17400), hz_of(dd), hz_of(dd) * 0.01);
    EXPECT_NEAR(measured_hz(s, 17700, 26300), hz_of(e), hz_of(e) * 0.01);
    for (size_t i = 100; i < 26400; ++i) {
        ASSERT_LE(std::abs(s[i] - s[i - 1]), 2 * SpeakerSynth::kAmplitude + 10) << i;
        ASSERT_LE(std::abs(s[i]), SpeakerSynth::kAmplitude * 5 / 4) << i;
    }
}

// Programs channel 2 for hz and opens or closes the gate at player time at_us.
void sound(Machine& m, uint64_t at_us, double hz, bool on) {
    m.clock.set_us(at_us);
    uint32_t d = divisor_for(hz);
    m.speaker.port_write(0x43, 0xB6);
    m.speaker.port_write(0x42, uint8_t(d));
    m.speaker.port_write(0x42, uint8_t(d >> 8));
    m.speaker.port_write(0x61, on ? 0x33 : 0x30);
}

TEST(SpeakerHandOver, TakenChangesLeaveTheListAndComeOnce) {
    auto t = make_test_machine();
    Machine& m = t->machine;
    sound(m, 1000, 440, true);
    sound(m, 2000, 440, false);
    std::vector<SpeakerChange> first = m.speaker.take_changes();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0].sounding);
    EXPECT_FALSE(first[1].sounding);
    EXPECT_TRUE(m.speaker.changes().empty());
    // A write that changes nothing after a take records nothing.
    sound(m, 3000, 440, false);
    EXPECT_TRUE(m.speaker.take_changes().empty());
    sound(m, 4000, 880, true);
    auto next = m.speaker.take_changes();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].at_us, 4000u);
    EXPECT_EQ(next[0].divisor, divisor_for(880));
}

TEST(SpeakerHandOver, WithoutATakeTheWholeRunStays) {
    auto t = make_test_machine();
    Machine& m = t->machine;
    for (int i = 0; i < 1000; ++i) sound(m, uint64_t(i) * 1000, 440, i % 2 == 0);
    EXPECT_EQ(m.speaker.changes().size(), 1000u);
}

// SDL's audio driver for one test, set through the environment SDL reads when its
// audio starts.
class AudioDriver {
public:
    AudioDriver(const char* driver, const std::string& file) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        if (!file.empty()) ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~AudioDriver() {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }
};

std::vector<int16_t> read_samples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return samples_from_bytes(std::string((std::istreambuf_iterator<char>(in)), {}));
}

#if VORLANE_HAVE_SDL
constexpr bool kHaveSdl = true;
#else
constexpr bool kHaveSdl = false;
#endif

void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The player's side as the window runs it: speaker writes on real time, handed over
// at every poll (here every millisecond).
void play_live(WindowAudio& audio, Machine& m, const std::vector<std::pair<double, int>>& notes) {
    for (const auto& [hz, ms] : notes) {
        sound(m, audio.now_us(), hz, hz > 0);
        for (int i = 0; i < ms; ++i) {
            audio.feed(m.speaker);
            sleep_ms(1);
        }
    }
    sound(m, audio.now_us(), 440, false);
    audio.feed(m.speaker);
    sleep_ms(100);
}

TEST(WindowAudio, DiskDriverPlaysEachNoteAtItsFrequency) {
    if (!kHaveSdl) GTEST_SKIP() << "this build has no sound (SDL2 was not found)";
    TempFolder folder;
    std::string file = folder.path() + "/out.raw";
    std::vector<int16_t> s;
    {
        AudioDriver disk("disk", file);
        WindowAudio audio;
        std::string error;
        if (!audio.open(0, error))
            GTEST_SKIP() << "SDL's disk audio driver does not open: " << error;
        auto t = make_test_machine();
        play_live(audio, t->machine, {{261.6, 150}, {0, 60}, {329.6, 150}, {0, 60}, {392.0, 150}});
        WindowAudio::Stats st = audio.stats();
        EXPECT_GT(st.callbacks, 0u);
        EXPECT_EQ(st.rate, kRate);
    }
    s = read_samples(file);
    auto runs = sounding_runs(s);
    ASSERT_EQ(runs.size(), 3u);
    const double hz[] = {261.6, 329.6, 392.0};
    for (int i = 0; i < 3; ++i) {
        double want = hz_of(divisor_for(hz[i]));
        EXPECT_NEAR(measured_hz(s, runs[i].first + 50, runs[i].second - 50), want, want * 0.01)
            << i;
    }
    // Silence before, between and after the notes is exact zeros, which the runs'
    // borders already show; the file does not end in the middle of a note.
    EXPECT_LT(runs.back().second + 441, s.size());
}

TEST(WindowAudio, MutedDeviceWritesSilence) {
    if (!kHaveSdl) GTEST_SKIP() << "this build has no sound (SDL2 was not found)";
    TempFolder folder;
    std::string file = folder.path() + "/out.raw";
    {
        AudioDriver disk("disk", file);
        WindowAudio audio;
        std::string error;
        if (!audio.open(0, error))
            GTEST_SKIP() << "SDL's disk audio driver does not open: " << error;
        EXPECT_TRUE(audio.toggle_muted());
        auto t = make_test_machine();
        play_live(audio, t->machine, {{440, 150}});
    }
    auto s = read_samples(file);
    ASSERT_GT(s.size(), size_t(kRate / 10));
    EXPECT_TRUE(sounding_runs(s).empty());
}

TEST(WindowAudio, WithoutADeviceTheSpeakerListStillStaysShort) {
    AudioDriver none("no-such-driver", "");
    WindowAudio audio;
    std::string error;
    EXPECT_FALSE(audio.open(0, error));
    EXPECT_FALSE(error.empty());
    auto t = make_test_machine();
    Machine& m = t->machine;
    for (int i = 0; i < 100; ++i) {
        sound(m, uint64_t(i) * 1000, 440, i % 2 == 0);
        audio.feed(m.speaker);
    }
    EXPECT_TRUE(m.speaker.changes().empty());
}

}  // namespace
}  // namespace vorlane
