#pragma once
// The variable store's operations and the one-byte references that name its values.
//
// Reference bytes: 'A'-'Z' numeric variables, 'a'-'z' flags (read as 0 to 255),
// 128-143 numeric temporaries, 144-153 string temporaries, 154-179 A$-Z$.
#include <cstdint>
#include <string_view>

#include "player/vars_state.h"

namespace vorlane {

enum RefType : int { kNoType = 0, kNumber = 1, kString = 2 };

constexpr uint8_t kNumTempBase = 128;
constexpr uint8_t kStrTempBase = 144;
constexpr uint8_t kStrVarBase = 154;  // A$; the letter's code + 89

inline int ref_type(uint8_t b) {
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return kNumber;
    if (b >= kNumTempBase && b < kStrTempBase) return kNumber;
    if (b >= kStrTempBase && b < kStrVarBase + 26) return kString;
    return kNoType;
}

inline double ref_number(const VarStore& v, uint8_t b) {
    if (b >= 'A' && b <= 'Z') return v.numeric_vars[b - 'A'];
    if (b >= 'a' && b <= 'z') return v.flag_vars[b - 'a'];
    if (b >= kNumTempBase && b < kStrTempBase) return v.num_temps[b - kNumTempBase];
    return 0.0;
}

// Null for bytes that name no string.
inline const VarString* ref_string(const VarStore& v, uint8_t b) {
    if (b >= kStrTempBase && b < kStrVarBase) return &v.str_temps[b - kStrTempBase];
    if (b >= kStrVarBase && b < kStrVarBase + 26) return &v.string_vars[b - kStrVarBase];
    return nullptr;
}

// The first temporary of `kind` whose byte occurs nowhere in the NUL-terminated
// `text`, or -1 when all are in use (or the kind is neither number nor string).
int free_temp(int kind, const uint8_t* text);

// Puts the current result (result_number for kind 1, result_string for kind 2) into
// the first temporary whose byte occurs nowhere in the NUL-terminated `text`, and
// writes that byte at `text[pos]`. 0 on success, 2 or 3 when all temporaries of the
// kind are in use (the text is then unchanged), 1 for any other kind.
int temp_store(VarStore& v, int kind, uint8_t* text, size_t pos);

// A double truncated toward zero, keeping the low 16 bits of the integer as signed.
// Infinite values and NaN give 0.
int16_t truncate16(double x);

int16_t var_int(const VarStore& v, uint8_t letter);
inline double var_number(const VarStore& v, uint8_t letter) {
    if (letter >= 'A' && letter <= 'Z') return v.numeric_vars[letter - 'A'];
    if (letter >= 'a' && letter <= 'z') return v.flag_vars[letter - 'a'];
    return 0.0;
}
std::string_view var_string(const VarStore& v, uint8_t letter);  // letter$ for 'A'-'Z'

void set_numeric(VarStore& v, uint8_t letter, double x);
void set_flag(VarStore& v, uint8_t letter, uint8_t value);
void set_string(VarStore& v, uint8_t letter, std::string_view text);

// RND's generator: 0 to 32767.
void seed_random(VarStore& v, uint32_t seed);
int next_random(VarStore& v);

}  // namespace vorlane
