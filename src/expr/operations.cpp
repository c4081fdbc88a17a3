/*
 * Computes the functions and string operators on values that one-byte references name in the
 * variable store. function_check looks only at the kinds of the references, and function_value
 * relies on it having passed, since it does not test them again. Results go to result_number or
 * result_string, and function_kind tells which of the two a function fills. text_operator takes
 * string views instead of references and can refuse a join that is too long.
 */
#include "expr/operations.h"

#include <cmath>
#include <cstring>

#include "expr/evaluator.h"
#include "expr/number_format.h"

namespace vorlane {
namespace {

// Case mapping of code page 437 for the three German umlauts, then A-Z.
uint8_t to_lower(uint8_t c) {
    switch (c) {
        case 0x9A:
            return 0x81;  // Ü -> ü
        case 0x99:
            return 0x94;  // Ö -> ö
        case 0x8E:
            return 0x84;  // Ä -> ä
    }
    // Upper and lower case letters lie 32 codes apart: 'A' is 65 and 'a' is 97. Other bytes pass
    // through unchanged.
    return (c >= 'A' && c <= 'Z') ? uint8_t(c + 32) : c;
}

uint8_t to_upper(uint8_t c) {
    switch (c) {
        case 0x81:
            return 0x9A;
        case 0x94:
            return 0x99;
        case 0x84:
            return 0x8E;
    }
    return (c >= 'a' && c <= 'z') ? uint8_t(c - 32) : c;
}

int clamp(int x, int low, int high) {
    return x < low ? low : (x > high ? high : x);
}

// The remaining functions take a string first, which function_check relies on after this test.
bool takes_number_first(int fn) {
    return fn == kInt || fn == kRnd || fn == kStr || fn == kChr;
}

}  // namespace

// Depends on the order of the Function enum: kInt to kInstr give numbers, kStr and later ones
// strings. A new function must go on the correct side of kInstr.
int function_kind(int fn) {
    return fn <= kInstr ? kNumber : kString;
}

int function_check(int fn, uint8_t a, uint8_t b, uint8_t c) {
    if (takes_number_first(fn)) return ref_type(a) == kNumber ? kEvalOk : kEvalNeedNumber;
    if (ref_type(a) != kString) return kEvalNeedString;
    switch (fn) {
        case kInstr:
            return ref_type(b) == kString ? kEvalOk : kEvalNeedString;
        case kMid:
            return ref_type(b) == kNumber && ref_type(c) == kNumber ? kEvalOk : kEvalNeedNumber;
        case kLeft:
        case kRight:
            return ref_type(b) == kNumber ? kEvalOk : kEvalNeedNumber;
        default:
            return kEvalOk;
    }
}

void function_value(VarStore& v, int fn, uint8_t a, uint8_t b, uint8_t c) {
    // All three references are read whatever the function is. This is harmless, because ref_number
    // gives 0.0 for a byte that names no number and ref_string gives null, which becomes an empty
    // view.
    const double x = ref_number(v, a), y = ref_number(v, b), z = ref_number(v, c);
    const VarString* first = ref_string(v, a);
    const std::string_view s = first ? first->view() : std::string_view();
    char buf[VarString::kMax + 1];
    switch (fn) {
        case kInt:
            v.result_number = std::floor(x);
            break;
        case kRnd:
            // Scales a draw of 0 to 32767 by x and counts from 1: with x = 6, a draw of 0 gives 1
            // and a draw of 16384 gives 4. Each call advances random_state.
            v.result_number = std::floor(next_random(v) * x / 32767.0) + 1;
            break;
        case kAsc:
            // The cast keeps codes from 128 up positive where char is signed.
            v.result_number = s.empty() ? 0 : uint8_t(s[0]);
            break;
        case kLen:
            v.result_number = double(s.size());
            break;
        case kVal:
            v.result_number = read_decimal(s);
            break;
        case kInstr: {
            // The pointer is used without a null test, so b must have passed function_check.
            // Positions count from 1, leaving 0 for "not found"; an empty search text is found at
            // 1.
            const size_t at = s.find(ref_string(v, b)->view());
            v.result_number = double(at == std::string_view::npos ? 0 : at + 1);
            break;
        }
        case kStr:
            v.result_string.assign(format_g9(x, buf));
            break;
        case kChr:
            buf[0] = char(uint8_t(truncate16(x)));
            v.result_string.assign(std::string_view(buf, 1));  // code 0 ends it: empty
            break;
        case kLow:
        case kUpr:
            for (size_t i = 0; i < s.size(); ++i) {
                buf[i] = char(fn == kLow ? to_lower(uint8_t(s[i])) : to_upper(uint8_t(s[i])));
            }
            v.result_string.assign(std::string_view(buf, s.size()));
            break;
        case kMid: {
            const int size = int(s.size());
            // For "HELLO" with y = 2 and z = 3, start is 1 and count is 3, giving "ELL". A start
            // beyond the end is clamped to size, which leaves a count of 0 and an empty result.
            const int start = clamp(truncate16(y) - 1, 0, size);
            const int count = clamp(truncate16(z), 0, size - start);
            v.result_string.assign(s.substr(size_t(start), size_t(count)));
            break;
        }
        case kLeft:
        case kRight: {
            const size_t count = size_t(clamp(truncate16(y), 0, int(s.size())));
            // Limiting count to the length keeps s.size() - count from wrapping around for kRight.
            v.result_string.assign(fn == kLeft ? s.substr(0, count) : s.substr(s.size() - count));
            break;
        }
    }
}

bool text_operator(VarStore& v, uint8_t op, std::string_view s, std::string_view t) {
    switch (op) {
        case '+': {
            // Tested before anything is copied, so joined cannot overflow and result_string keeps
            // its old content on failure.
            if (s.size() + t.size() > VarString::kMax) return false;
            char joined[2 * VarString::kMax];
            std::memcpy(joined, s.data(), s.size());
            std::memcpy(joined + s.size(), t.data(), t.size());
            v.result_string.assign(std::string_view(joined, s.size() + t.size()));
            break;
        }
        // Byte by byte, unsigned, a prefix first: what string_view's compare does.
        case '<':
            v.result_number = s.compare(t) < 0;
            break;
        case '>':
            v.result_number = s.compare(t) > 0;
            break;
        case '=':
            v.result_number = s == t;
            break;
    }
    return true;
}

}  // namespace vorlane
