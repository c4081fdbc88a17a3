#pragma once
// The speaker's sound for a live host: a band-limited square wave (polyBLEP edges)
// at the tone's frequency, faded in and out over a millisecond so that tones start
// and stop without a click, and exact zeros while nothing sounds. Tones above
// hearing (the pause of a melody) are silence, never an alias.
//
// Time is player time: render() is told which moment its first sample belongs to and
// applies the queued changes up to each sample's moment; the pitch comes from the
// sample rate alone, so a host may slip or jump its timeline without a sound.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/speaker.h"

namespace vorlane {

class SpeakerSynth {
public:
    static constexpr int16_t kAmplitude = 8000;
    static constexpr double kHighestHz = 20000;

    explicit SpeakerSynth(int rate);

    // Changes in the order they happened.
    void push(const SpeakerChange& change) { queue_.push_back(change); }
    size_t queued() const { return queue_.size(); }
    void set_muted(bool muted) { muted_ = muted; }
    // Nothing sounds and nothing is queued: render() would give zeros until the next push.
    bool silent() const { return queue_.empty() && gain_ == 0 && !state_.sounding; }

    // n samples from player time from_us on; changes before from_us take effect at the
    // first sample. Applied changes leave the queue.
    void render(uint64_t from_us, int16_t* out, size_t n);

private:
    int rate_;
    int fade_samples_;
    std::deque<SpeakerChange> queue_;
    double step_ = 0;  // phase per sample; 0 while silent
    double phase_ = 0;
    double gain_ = 0;
    bool muted_ = false;
    SpeakerChange state_;
};

}  // namespace vorlane
