/*
 * Pins down how single bytes name variables and temporaries, how values become 16-bit integers,
 * and how temp_store puts a temporary's byte into a statement's text. The tests share no state:
 * they work on stores of their own and check stored values as well as return codes.
 */
#include "expr/vars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace vorlane {
namespace {

TEST(Vars, ReferenceBytes) {
    struct Row {
        int byte;
        int type;
    };
    // Letters and 128 to 143 are numeric, 144 to 153 are string temporaries, and 154 to 179 are A$
    // to Z$. The bytes just outside, 127 and 180, have type 0.
    const Row rows[] = {{'A', 1}, {'Z', 1}, {'a', 1}, {'z', 1}, {127, 0}, {128, 1}, {143, 1},
                        {144, 2}, {153, 2}, {154, 2}, {179, 2}, {180, 0}, {'$', 0}, {0, 0}};
    for (const Row& r : rows) EXPECT_EQ(ref_type(uint8_t(r.byte)), r.type) << r.byte;

    VarStore v;
    set_numeric(v, 'C', 2.5);
    v.flag_vars['q' - 'a'] = 7;
    v.num_temps[3] = -1;
    set_string(v, 'Z', "zz");
    v.str_temps[9].assign("t9");
    EXPECT_EQ(ref_number(v, 'C'), 2.5);
    EXPECT_EQ(ref_number(v, 'q'), 7);
    EXPECT_EQ(ref_number(v, 'r'), 0);
    // 131 is numeric temporary 3, as 131 - 128 = 3. Below, 179 is Z$ (154 + 25) and 153 is string
    // temporary 9 (144 + 9).
    EXPECT_EQ(ref_number(v, 131), -1);
    EXPECT_EQ(ref_number(v, 200), 0);
    EXPECT_EQ(ref_string(v, 179)->view(), "zz");
    EXPECT_EQ(ref_string(v, 153)->view(), "t9");
    EXPECT_EQ(ref_string(v, 154)->view(), "");
    EXPECT_EQ(ref_string(v, 'A'), nullptr);
}

TEST(Vars, IntegersFromVariables) {
    struct Row {
        double value;
        int16_t expected;
    };
    // The fraction is cut towards zero, then the low 16 bits are read as a signed number: 65541
    // gives 5 and 32768 gives -32768. Infinities and NaN give 0.
    const Row rows[] = {{-2.7, -2},      {2.7, 2},         {65536 + 5, 5},        {32768, -32768},
                        {-32769, 32767}, {1e300, 0},       {4294967296.0 + 7, 7}, {HUGE_VAL, 0},
                        {-HUGE_VAL, 0},  {std::nan(""), 0}};
    for (const Row& r : rows) {
        VarStore v;
        set_numeric(v, 'Z', r.value);
        EXPECT_EQ(var_int(v, 'Z'), r.expected) << r.value;
        EXPECT_EQ(truncate16(r.value), r.expected) << r.value;
    }
    VarStore v;
    v.flag_vars['b' - 'a'] = 200;
    EXPECT_EQ(var_int(v, 'b'), 200);
    EXPECT_EQ(var_number(v, 'b'), 200);
    EXPECT_EQ(var_number(v, 'q'), 0);
    EXPECT_EQ(var_string(v, 'A'), "");
}

TEST(Vars, StoresSetTheirMarks) {
    VarStore v;
    set_numeric(v, 'D', 4);
    set_flag(v, 'd', 1);
    set_string(v, 'D', std::string(150, 'x'));
    EXPECT_EQ(v.numeric_set['D' - 'A'], 1);
    EXPECT_EQ(v.numeric_set['E' - 'A'], 0);
    EXPECT_EQ(v.flag_set['d' - 'a'], 1);
    EXPECT_EQ(var_string(v, 'D').size(), 99u);  // never more than 99
    // The length is given because a plain literal would already end at the zero byte; this way
    // set_string itself has to stop there.
    set_string(v, 'E', std::string_view("ab\0cd", 5));
    EXPECT_EQ(var_string(v, 'E'), "ab");
    // Letters of the wrong kind store nothing.
    set_numeric(v, 'd', 1);
    set_flag(v, 'D', 1);
    EXPECT_EQ(v.flag_vars['d' - 'a'], 1);
    EXPECT_EQ(v.numeric_vars['D' - 'A'], 4);
}

TEST(Vars, TemporariesAreBusyWhileTheTextNamesThem) {
    VarStore v;
    uint8_t text[40] = "x";
    // Sixteen numeric temporaries at once; the seventeenth request fails.
    for (int i = 0; i < 16; ++i) {
        v.result_number = i;
        ASSERT_EQ(temp_store(v, 1, text, size_t(1 + i)), 0);
        text[2 + i] = 0;
        EXPECT_EQ(text[1 + i], 128 + i);
    }
    uint8_t before[40];
    std::memcpy(before, text, sizeof text);
    // With all sixteen in use the code is 2 (3 for strings, further down), and the text must stay
    // byte for byte as it was.
    EXPECT_EQ(temp_store(v, 1, text, 0), 2);
    EXPECT_EQ(std::memcmp(before, text, sizeof text), 0);
    // The slot about to be overwritten still counts: 128 + 5 stays busy.
    text[6] = 'y';  // frees temporary 5
    v.result_number = 99;
    EXPECT_EQ(temp_store(v, 1, text, 3), 0);  // overwrites temporary 2's byte
    EXPECT_EQ(text[3], 128 + 5);
    EXPECT_EQ(v.num_temps[5], 99);

    // Any byte of that value keeps a temporary busy, an umlaut as well (0x94 is 148).
    uint8_t words[8] = "\"\x94\"";
    v.result_string.assign("s");
    EXPECT_EQ(temp_store(v, 2, words, 0), 0);
    EXPECT_EQ(words[0], 144);
    uint8_t full[16] = {144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 0};
    EXPECT_EQ(temp_store(v, 2, full, 0), 3);
    // Type 0, neither number nor string, is refused with code 1.
    EXPECT_EQ(temp_store(v, 0, full, 0), 1);
}

}  // namespace
}  // namespace vorlane
