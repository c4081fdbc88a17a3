#pragma once
// Recorded sound for tests: raw 16-bit little-endian mono samples, and the stretches
// of sound between silences.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vorlane {

std::vector<int16_t> samples_from_bytes(const std::string& bytes);
// [from, to) of each stretch of sound between silences of at least 10 ms (441 exact
// zeros at 44,100 Hz).
std::vector<std::pair<size_t, size_t>> sounding_runs(const std::vector<int16_t>& s);
// The frequency over [from, to): whole periods between the first and the last rising
// zero crossing; 0 without a whole period.
double measured_hz(const std::vector<int16_t>& s, size_t from, size_t to, int rate = 44100);

}  // namespace vorlane
