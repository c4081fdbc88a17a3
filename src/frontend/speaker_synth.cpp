#include "frontend/speaker_synth.h"

#include <cmath>

namespace vorlane {
namespace {

// The polyBLEP residual: the difference between an ideal band-limited step and a
// hard one, for the two samples around a step at phase 0 (t in [0, 1), dt the step).
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

SpeakerSynth::SpeakerSynth(int rate) : rate_(rate > 0 ? rate : 44100) {
    fade_samples_ = rate_ / 1000 > 0 ? rate_ / 1000 : 1;
}

void SpeakerSynth::render(uint64_t from_us, int16_t* out, size_t n) {
    const double fade = 1.0 / fade_samples_;
    for (size_t i = 0; i < n; ++i) {
        uint64_t at = from_us + uint64_t(i) * 1000000 / uint64_t(rate_);
        while (!queue_.empty() && queue_.front().at_us <= at) {
            state_ = queue_.front();
            queue_.pop_front();
        }
        double hz = Speaker::kTimerHz / (state_.divisor ? state_.divisor : 65536);
        bool audible = state_.sounding && !muted_ && hz <= kHighestHz && hz * 2 < rate_;
        // The pitch changes at once (the phase runs on); only the loudness fades.
        if (audible) step_ = hz / rate_;
        double target = audible ? 1.0 : 0.0;
        if (gain_ < target) gain_ = std::fmin(target, gain_ + fade);
        if (gain_ > target) gain_ = std::fmax(target, gain_ - fade);
        if (gain_ == 0) {
            out[i] = 0;
            phase_ = 0;  // the next tone starts at the start of its high half
            continue;
        }
        double half = phase_ + 0.5;
        if (half >= 1) half -= 1;
        double v = (phase_ < 0.5 ? 1.0 : -1.0) + blep(phase_, step_) - blep(half, step_);
        out[i] = int16_t(std::lround(v * gain_ * kAmplitude));
        phase_ += step_;
        if (phase_ >= 1) phase_ -= 1;
    }
}

}  // namespace vorlane
