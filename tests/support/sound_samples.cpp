/*
 * Turns recorded bytes into samples, cuts the samples into stretches of sound, and measures a
 * stretch's pitch from its rising zero crossings.
 */
#include "support/sound_samples.h"

namespace vorlane {

std::vector<int16_t> samples_from_bytes(const std::string& bytes) {
    // An odd byte at the end is dropped.
    std::vector<int16_t> s(bytes.size() / 2);
    // The casts to uint8_t keep a low byte of 0x80 or more from filling the high byte with ones.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    return s;
}

std::vector<std::pair<size_t, size_t>> sounding_runs(const std::vector<int16_t>& s) {
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < s.size();) {
        while (i < s.size() && s[i] == 0) ++i;
        if (i == s.size()) break;
        size_t from = i, zeros = 0;
        for (; i < s.size() && zeros < 441; ++i) zeros = s[i] == 0 ? zeros + 1 : 0;
        // The counted zeros are taken off again, so a run ends just after its last nonzero sample.
        runs.push_back({from, i - zeros});
    }
    return runs;
}

double measured_hz(const std::vector<int16_t>& s, size_t from, size_t to, int rate) {
    size_t first = 0, last = 0;
    // Starts at -1 because the first crossing only opens a period: crossings at 100, 200 and 300
    // are 2 periods over 200 samples, 441 Hz at a rate of 44,100.
    int periods = -1;
    for (size_t i = from + 1; i < to && i < s.size(); ++i) {
        if (s[i - 1] >= 0 || s[i] < 0) continue;
        if (periods++ < 0) first = i;
        last = i;
    }
    return periods > 0 ? periods * double(rate) / double(last - first) : 0;
}

}  // namespace vorlane
