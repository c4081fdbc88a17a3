#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace vorlane {

// A string as the store's 100-byte slots hold it: at most 99 bytes of code page 437.
class VarString {
public:
    static constexpr size_t kMax = 99;

    std::string_view view() const { return {bytes_, size_}; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char* data() const { return bytes_; }
    uint8_t operator[](size_t i) const { return i < size_ ? uint8_t(bytes_[i]) : 0; }

    // Keeps what fits: the text ends at its first NUL and after 99 bytes.
    void assign(std::string_view s) {
        size_t n = 0;
        while (n < s.size() && n < kMax && s[n] != 0) {
            bytes_[n] = s[n];
            ++n;
        }
        size_ = uint8_t(n);
        bytes_[n] = 0;
    }
    void clear() { assign({}); }

private:
    uint8_t size_ = 0;
    char bytes_[kMax + 1] = {};
};

// Script variables A-Z, a-z, A$-Z$ with their assigned marks, and the evaluator's
// temporaries and result registers. Everything starts at zero and is never reset.
struct VarStore {
    static constexpr int kNumTemps = 16;
    static constexpr int kStrTemps = 10;

    std::array<double, 26> numeric_vars{};
    std::array<uint8_t, 26> numeric_set{};
    std::array<uint8_t, 26> flag_vars{};
    std::array<uint8_t, 26> flag_set{};
    std::array<VarString, 26> string_vars{};
    std::array<double, kNumTemps> num_temps{};
    std::array<VarString, kStrTemps> str_temps{};
    double result_number = 0.0;
    VarString result_string;
    uint32_t random_state = 1;  // RND's generator, seeded at start-up
};

}  // namespace vorlane
