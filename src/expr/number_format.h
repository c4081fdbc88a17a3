#pragma once
// Numbers as the player prints them: "%-11.9g" the way the old C library wrote it,
// with the exponent in at least three digits ("1e+010", not the host's "1e+10").
#include <string>
#include <string_view>

namespace vorlane {

// Room that format_g9 needs at `out`.
constexpr size_t kFormatRoom = 32;

// The %g conversion with 9 significant digits, without padding, written at `out`
// (kFormatRoom bytes) or a constant text.
std::string_view format_g9(double x, char* out);
std::string format_g9(double x);
// "%-11.9g": format_g9 left-aligned in 11 characters.
std::string format_number(double x);

}  // namespace vorlane
