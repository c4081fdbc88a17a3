#pragma once
// Numbers as the player prints them: "%-11.9g" the way the old C library wrote it,
// with the exponent in at least three digits ("1e+010", not the host's "1e+10").
#include <string>

namespace vorlane {

// The %g conversion with 9 significant digits, without padding.
std::string format_g9(double x);
// "%-11.9g": format_g9 left-aligned in 11 characters.
std::string format_number(double x);

}  // namespace vorlane
