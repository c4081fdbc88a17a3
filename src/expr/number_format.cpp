#include "expr/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorlane {
namespace {

constexpr int kPrecision = 9;
constexpr double kFixedLimit = 1e9;  // from here on %g writes the exponent form

// Drops trailing zeros of a fraction, and the point when nothing follows it.
size_t trim_fraction(const char* s, size_t n) {
    if (std::memchr(s, '.', n) == nullptr) return n;
    while (n > 0 && s[n - 1] == '0') --n;
    if (n > 0 && s[n - 1] == '.') --n;
    return n;
}

// Whole numbers below 10^9 in magnitude are their own digits in the fixed form.
size_t format_whole(double x, char* out) {
    char digits[16];
    int n = 0;
    auto v = static_cast<uint32_t>(std::fabs(x));
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    size_t k = 0;
    if (std::signbit(x)) out[k++] = '-';  // also "-0"
    while (n > 0) out[k++] = digits[--n];
    return k;
}

}  // namespace

std::string_view format_g9(double x, char* out) {
    if (std::isnan(x)) return std::signbit(x) ? "-nan" : "nan";
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
    if (std::fabs(x) < kFixedLimit && x == std::trunc(x)) return {out, format_whole(x, out)};

    // The nine significant digits, correctly rounded, and the decimal exponent come
    // from the %e conversion; only the layout is ours.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", kPrecision - 1, x);
    char digits[kPrecision + 1];
    size_t count = 0;
    const char* c = buf;
    const bool negative = *c == '-';
    if (negative) ++c;
    for (; *c && *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9' && count < kPrecision) digits[count++] = *c;
    }
    const int exponent = *c == 'e' ? std::atoi(c + 1) : 0;

    size_t k = 0;
    if (negative) out[k++] = '-';
    const size_t start = k;
    if (exponent < -4 || exponent >= kPrecision) {
        out[k++] = digits[0];
        out[k++] = '.';
        for (size_t i = 1; i < count; ++i) out[k++] = digits[i];
        k = start + trim_fraction(out + start, k - start);
        k += size_t(std::snprintf(out + k, 8, "e%c%03d", exponent < 0 ? '-' : '+',
                                  exponent < 0 ? -exponent : exponent));
    } else if (exponent >= 0) {
        for (size_t i = 0; i <= size_t(exponent); ++i) out[k++] = digits[i];
        out[k++] = '.';
        for (size_t i = size_t(exponent) + 1; i < count; ++i) out[k++] = digits[i];
        k = start + trim_fraction(out + start, k - start);
    } else {
        out[k++] = '0';
        out[k++] = '.';
        for (int i = 0; i < -exponent - 1; ++i) out[k++] = '0';
        for (size_t i = 0; i < count; ++i) out[k++] = digits[i];
        k = start + trim_fraction(out + start, k - start);
    }
    return {out, k};
}

std::string format_g9(double x) {
    char buf[kFormatRoom];
    return std::string(format_g9(x, buf));
}

std::string format_number(double x) {
    std::string s = format_g9(x);
    if (s.size() < 11) s.append(11 - s.size(), ' ');
    return s;
}

}  // namespace vorlane
