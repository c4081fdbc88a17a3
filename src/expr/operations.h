#pragma once
// What the operators and functions of the course language compute, shared by the
// text rewriter and the compiled statements, so that both give the same values.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "expr/vars.h"

namespace vorlane {

enum Function : int {
    kInt,
    kRnd,
    kAsc,
    kLen,
    kVal,
    kInstr,
    kStr,
    kChr,
    kLow,
    kUpr,
    kMid,
    kLeft,
    kRight
};

// Truth of a number: its low 16 bits after truncation, nonzero is true.
inline bool truth(double x) {
    return truncate16(x) != 0;
}

// x op y for the operators "^*/-+<>=&|"; false for a division by zero.
inline bool number_operator(uint8_t op, double x, double y, double& r);

// The type a function gives: number or string.
int function_kind(int fn);
// The type checks of a function's argument references, in their order: 0, or the
// code 6 (a number was required) or 7 (a string was required).
int function_check(int fn, uint8_t a, uint8_t b, uint8_t c);
// The function of checked arguments, left in result_number or result_string.
void function_value(VarStore& v, int fn, uint8_t a, uint8_t b, uint8_t c);

// Whether a string operator exists: + joins, < > = compare.
inline bool is_text_operator(uint8_t op) {
    return op == '+' || op == '<' || op == '>' || op == '=';
}
// s op t for a text operator, left in result_string (+) or result_number; false when
// the joined text would be longer than a string holds.
bool text_operator(VarStore& v, uint8_t op, std::string_view s, std::string_view t);

// A statement's store of a number into A-Z or a-z (a flag becomes 0 or 1).
inline void store_number(VarStore& v, uint8_t target, double x) {
    if (target >= 'A' && target <= 'Z') {
        v.numeric_vars[target - 'A'] = x;
        v.numeric_set[target - 'A'] = 1;
    } else {
        v.flag_vars[target - 'a'] = x != 0.0 ? 1 : 0;
        v.flag_set[target - 'a'] = 1;
    }
}

// The last step of a statement, its types checked: the variable named by `target`
// (A-Z, a-z, or A$-Z$ as its reference byte) takes the value named by `value`.
inline void store_value(VarStore& v, uint8_t target, uint8_t value) {
    if ((target >= 'A' && target <= 'Z') || (target >= 'a' && target <= 'z')) {
        store_number(v, target, ref_number(v, value));
    } else {
        // Copy first: the value may be the target itself.
        const VarString copy = *ref_string(v, value);
        v.string_vars[target - kStrVarBase] = copy;
    }
}

inline bool number_operator(uint8_t op, double x, double y, double& r) {
    switch (op) {
        case '^':
            r = std::pow(x, y);
            break;
        case '*':
            r = x * y;
            break;
        case '/':
            if (y == 0.0) return false;
            r = x / y;
            break;
        case '-':
            r = x - y;
            break;
        case '+':
            r = x + y;
            break;
        case '<':
            r = x < y;
            break;
        case '>':
            r = x > y;
            break;
        case '=':
            r = x == y;
            break;
        case '&':
            r = truth(x) && truth(y);
            break;
        case '|':
            r = truth(x) || truth(y);
            break;
        default:
            r = 0.0;
            break;
    }
    return true;
}

}  // namespace vorlane
