/*
 * Manages the variable store: handing out temporaries, reading and setting variables by letter,
 * and drawing random numbers. No table records which temporaries are taken; the working text
 * itself does, so a temporary becomes free once its byte disappears from the text. Accessors
 * ignore letters outside their range or answer them with 0 or an empty text.
 */
#include "expr/vars.h"

#include <cmath>
#include <cstring>

namespace vorlane {
namespace {

bool is_upper(uint8_t c) {
    return c >= 'A' && c <= 'Z';
}
bool is_lower(uint8_t c) {
    return c >= 'a' && c <= 'z';
}

}  // namespace

int free_temp(int kind, const uint8_t* text) {
    if (kind != kNumber && kind != kString) return -1;
    const int count = kind == kNumber ? VarStore::kNumTemps : VarStore::kStrTemps;
    const uint8_t base = kind == kNumber ? kNumTempBase : kStrTempBase;
    // A temporary is busy while its byte stands anywhere in the working text.
    bool busy[VarStore::kNumTemps] = {};
    for (const uint8_t* c = text; *c; ++c) {
        // The number and string ranges do not overlap, so bytes of the other kind are not counted.
        if (*c >= base && *c < base + count) busy[*c - base] = true;
    }
    for (int i = 0; i < count; ++i) {
        if (!busy[i]) return i;
    }
    return -1;
}

int temp_store(VarStore& v, int kind, uint8_t* text, size_t pos) {
    if (kind != kNumber && kind != kString) return 1;
    // The scan runs before text[pos] is overwritten, so a temporary already named at pos still
    // counts as busy.
    const int i = free_temp(kind, text);
    if (i < 0) return kind == kNumber ? 2 : 3;
    if (kind == kNumber) {
        v.num_temps[size_t(i)] = v.result_number;
        text[pos] = uint8_t(kNumTempBase + i);
    } else {
        v.str_temps[size_t(i)] = v.result_string;
        text[pos] = uint8_t(kStrTempBase + i);
    }
    return 0;
}
int16_t truncate16(double x) {
    if (!std::isfinite(x)) return 0;
    // fmod is exact, so this is the low 16 bits of the truncated value at any size.
    double low = std::fmod(std::trunc(x), 65536.0);
    // 40000 becomes -25536 and 70000 becomes 4464. The remainder lies within ±65535, so it fits
    // int32_t, and going through uint16_t keeps its low 16 bits.
    return int16_t(uint16_t(int32_t(low)));
}

int16_t var_int(const VarStore& v, uint8_t letter) {
    if (is_upper(letter)) return truncate16(v.numeric_vars[letter - 'A']);
    if (is_lower(letter)) return v.flag_vars[letter - 'a'];
    return 0;
}

std::string_view var_string(const VarStore& v, uint8_t letter) {
    if (is_upper(letter)) return v.string_vars[letter - 'A'].view();
    return {};
}

void set_numeric(VarStore& v, uint8_t letter, double x) {
    if (!is_upper(letter)) return;
    v.numeric_vars[letter - 'A'] = x;
    v.numeric_set[letter - 'A'] = 1;
}

void set_flag(VarStore& v, uint8_t letter, uint8_t value) {
    if (!is_lower(letter)) return;
    // Stores the byte as given, whereas store_number reduces a flag to 0 or 1.
    v.flag_vars[letter - 'a'] = value;
    v.flag_set[letter - 'a'] = 1;
}

void set_string(VarStore& v, uint8_t letter, std::string_view text) {
    if (is_upper(letter)) v.string_vars[letter - 'A'].assign(text);
}

// The linear congruential generator of the C standard's example rand().
void seed_random(VarStore& v, uint32_t seed) {
    v.random_state = seed;
}

int next_random(VarStore& v) {
    // Unsigned arithmetic wraps modulo 2^32, which the generator depends on.
    v.random_state = v.random_state * 1103515245u + 12345u;
    // Returns bits 16 to 30, as the low bits of such a generator repeat with short periods.
    return int((v.random_state >> 16) & 0x7FFF);
}

}  // namespace vorlane
