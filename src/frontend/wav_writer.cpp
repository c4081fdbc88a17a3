#include "frontend/wav_writer.h"

#include <cstdio>

namespace vorlane {
namespace {

constexpr int16_t kAmplitude = 8000;

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::vector<int16_t> render_speaker(const std::vector<SpeakerChange>& changes, uint64_t end_us,
                                    int rate) {
    const uint64_t total = end_us * uint64_t(rate) / 1000000;
    std::vector<int16_t> samples(total, 0);
    // The wave's phase runs on across changes so that joined tones do not click.
    double phase = 0;
    for (size_t i = 0; i < changes.size(); ++i) {
        const SpeakerChange& c = changes[i];
        uint64_t from = c.at_us * uint64_t(rate) / 1000000;
        uint64_t to =
            i + 1 < changes.size() ? changes[i + 1].at_us * uint64_t(rate) / 1000000 : total;
        if (!c.sounding || to <= from) continue;
        double hz = Speaker::kTimerHz / (c.divisor ? c.divisor : 65536);
        double step = hz / rate;
        for (uint64_t s = from; s < to && s < total; ++s) {
            samples[s] = phase < 0.5 ? kAmplitude : int16_t(-kAmplitude);
            phase += step;
            phase -= int(phase);
        }
    }
    return samples;
}

bool write_speaker_wav(const std::vector<SpeakerChange>& changes, uint64_t end_us,
                       const std::string& host_path) {
    const int rate = 44100;
    std::vector<int16_t> samples = render_speaker(changes, end_us, rate);
    std::vector<uint8_t> out;
    uint32_t data_bytes = uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 36 + data_bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, data_bytes);
    for (int16_t s : samples) put16(out, uint16_t(s));

    std::string temp = host_path + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), host_path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace vorlane
