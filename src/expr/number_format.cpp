#include "expr/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vorlane {
namespace {

constexpr int kPrecision = 9;

// Drops trailing zeros of a fraction, and the point when nothing follows it.
void trim_fraction(std::string& s) {
    if (s.find('.') == std::string::npos) return;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
}

}  // namespace

std::string format_g9(double x) {
    if (std::isnan(x)) return std::signbit(x) ? "-nan" : "nan";
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";

    // The nine significant digits, correctly rounded, and the decimal exponent come
    // from the %e conversion; only the layout is ours.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", kPrecision - 1, x);
    std::string digits;
    const char* c = buf;
    bool negative = *c == '-';
    if (negative) ++c;
    for (; *c && *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') digits.push_back(*c);
    }
    int exponent = 0;
    if (*c == 'e') exponent = std::atoi(c + 1);

    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent >= kPrecision) {
        std::string mantissa = digits.substr(0, 1) + "." + digits.substr(1);
        trim_fraction(mantissa);
        out += mantissa;
        out += exponent < 0 ? "e-" : "e+";
        std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
        while (e.size() < 3) e.insert(e.begin(), '0');
        out += e;
    } else if (exponent >= 0) {
        std::string fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
        trim_fraction(fixed);
        out += fixed;
    } else {
        std::string fixed = "0." + std::string(-exponent - 1, '0') + digits;
        trim_fraction(fixed);
        out += fixed;
    }
    return out;
}

std::string format_number(double x) {
    std::string s = format_g9(x);
    if (s.size() < 11) s.append(11 - s.size(), ' ');
    return s;
}

}  // namespace vorlane
