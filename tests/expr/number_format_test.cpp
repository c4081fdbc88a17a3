/*
 * Holds the text form of numbers to exact strings: a table of edge values for format_g9, then the
 * blank padding that format_number puts after such a text.
 */
#include "expr/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace vorlane {
namespace {

// The C library's %.9g with the exponent written in three digits.
TEST(NumberFormat, NineSignificantDigits) {
    struct Row {
        double value;
        const char* text;
    };
    // Nine digits are kept and trailing zeros dropped: 4294967296 rounds to 4.29496730e+009 and
    // loses its last zero.
    const Row rows[] = {
        {0, "0"},
        {2.5, "2.5"},
        {-0.5, "-0.5"},
        {100, "100"},
        {1.0 / 3, "0.333333333"},
        {2.0 / 3, "0.666666667"},
        {123456789, "123456789"},
        {999999999, "999999999"},
        {999999999.5, "1e+009"},  // rounding carries into the exponent form
        {1234567890, "1.23456789e+009"},
        {1e10, "1e+010"},
        {1e100, "1e+100"},
        {1e300, "1e+300"},
        {DBL_MAX, "1.79769313e+308"},
        {0.0001, "0.0001"},
        {0.000123456789, "0.000123456789"},
        {0.00001, "1e-005"},
        {1.5e-7, "1.5e-007"},
        {-2.5e-20, "-2.5e-020"},
        {5e-324, "4.94065646e-324"},
        {1234567.5, "1234567.5"},
        {-0.0, "-0"},
        {-1, "-1"},
        {65536, "65536"},
        {-123456789, "-123456789"},
        {-999999999, "-999999999"},
        {1e9, "1e+009"},  // whole, but already in the exponent form
        {-1e9, "-1e+009"},
        {4294967296.0, "4.2949673e+009"},
        {HUGE_VAL, "inf"},
        {-HUGE_VAL, "-inf"},
    };
    for (const Row& r : rows) EXPECT_EQ(format_g9(r.value), r.text) << r.value;
}

// Eleven is a least width, not a limit: "2.5" gets eight blanks, "1234567.5" two, while the
// fifteen characters of 1.23456789e+009 come out whole, neither padded nor cut.
TEST(NumberFormat, LeftAlignedInElevenCharacters) {
    EXPECT_EQ(format_number(2.5), "2.5        ");
    EXPECT_EQ(format_number(1234567.5), "1234567.5  ");
    EXPECT_EQ(format_number(1234567890), "1.23456789e+009");
}

}  // namespace
}  // namespace vorlane
