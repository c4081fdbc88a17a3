#include "devices/melodies.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frontend/wav_writer.h"
#include "support/run_command.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

struct Note {
    double start_ms, length_ms, hz;
};

// The tones the speaker sounded, from its recorded changes.
std::vector<Note> notes_played(const Speaker& s) {
    std::vector<Note> notes;
    const auto& c = s.changes();
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        if (!c[i].sounding) continue;
        double hz = Speaker::kTimerHz / (c[i].divisor ? c[i].divisor : 65536);
        notes.push_back({c[i].at_us / 1000.0, (c[i + 1].at_us - c[i].at_us) / 1000.0, hz});
    }
    return notes;
}

// Runs one 'S' line with the given tempo and melody.
std::unique_ptr<TestPlayer> ms_clock_player() {
    MachineConfig config = test_config();
    config.clock = ClockKind::Millisecond;
    return make_test_player(config);
}

std::vector<Note> play(const char* melody, int tempo) {
    auto t = ms_clock_player();
    Player& p = t->player;
    std::string line = "S ";
    line += char(32 + tempo / 96);
    line += char(32 + tempo % 96);
    line += "  ";
    line += melody;
    std::memcpy(p.course.writable() + 100, line.c_str(), line.size() + 1);
    EXPECT_EQ(run_command(p, 100), Result::GoOn);
    return notes_played(p.m.speaker);
}

TEST(Melody, NotesAtTempo256) {
    auto notes = play("C D E", 256);
    ASSERT_EQ(notes.size(), 3u);
    const double hz[] = {261, 293, 329};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(notes[i].length_ms, 512, 1.5) << i;
        // The divisor of 1193280 / f played by a timer at 1193182 Hz.
        EXPECT_NEAR(notes[i].hz, hz[i], hz[i] * 0.01) << i;
    }
}

TEST(Melody, SignsOctavesAndRepeats) {
    struct Case {
        const char* melody;
        std::vector<double> hz;
    } cases[] = {
        {"C+", {277}},   {"D-", {277}}, {"C+-", {261}}, {"CM", {261, 261}},
        {"C M", {261}},  {"<C", {130}}, {">C", {523}},  {"CM+", {261, 277}},
        {"L16C", {261}}, {"B+", {523}}, {"C-", {246}},
    };
    for (const Case& c : cases) {
        auto notes = play(c.melody, 256);
        ASSERT_EQ(notes.size(), c.hz.size()) << c.melody;
        for (size_t i = 0; i < notes.size(); ++i)
            EXPECT_NEAR(notes[i].hz, c.hz[i], c.hz[i] * 0.01) << c.melody << " " << i;
    }
}

TEST(Melody, LengthsAndPauses) {
    EXPECT_NEAR(play("L16C", 256)[0].length_ms, 256, 1.5);
    EXPECT_NEAR(play("L 4C", 256)[0].length_ms, 1024, 1.5);
    // A pause drives the speaker far above hearing for its length.
    auto pause = play("P 4", 256);
    ASSERT_EQ(pause.size(), 1u);
    EXPECT_NEAR(pause[0].length_ms, 1024, 1.5);
    EXPECT_GT(pause[0].hz, 30000);
    EXPECT_EQ(play("P 4M", 256).size(), 2u);
}

TEST(Melody, DegenerateValuesStaySafe) {
    // A length of 0 plays as a whole note; octaves far off the table stay in range.
    auto zero = play("L 0C", 16);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_NEAR(zero[0].length_ms, 256, 1.5);
    auto low = play("<<<<<<<<<<C", 16);
    ASSERT_EQ(low.size(), 1u);
    EXPECT_NEAR(low[0].hz, 18.2, 0.1);  // the timer's lowest tone
    auto high = play(">>>>>>>>>>>>C", 16);
    ASSERT_EQ(high.size(), 1u);
    EXPECT_NEAR(high[0].hz, 4186, 42);    // the table's highest octave
    EXPECT_TRUE(play("L", 256).empty());  // a command cut off by the line's end
}

TEST(Melody, WavOfThreeNotes) {
    auto t = ms_clock_player();
    Player& p = t->player;
    const char* line = "S \"`  C D E";  // tempo ('"' - 32) * 96 + ('`' - 32) = 256
    std::memcpy(p.course.writable() + 100, line, std::strlen(line) + 1);
    run_command(p, 100);
    auto s = render_speaker(p.m.speaker.changes(), p.m.clock.now_us());
    const double hz[] = {261, 293, 329};
    for (int i = 0; i < 3; ++i) {
        size_t from = size_t((i * 512 + 20) * 44.1), to = size_t(((i + 1) * 512 - 20) * 44.1);
        int rises = 0;
        for (size_t k = from + 1; k < to; ++k) rises += s[k - 1] < 0 && s[k] >= 0;
        EXPECT_NEAR(rises * 44100.0 / (to - from), hz[i], hz[i] * 0.01) << i;
    }
}

}  // namespace
}  // namespace vorlane
