#include "expr/evaluator.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "expr/number_format.h"
#include "expr/system_vars.h"
#include "expr/vars.h"
#include "shell/player.h"

namespace vorlane {
namespace {

// Operators with two operands, strongest first: each kind is applied to all its
// occurrences in a group before the next kind starts.
constexpr std::string_view kOperators = "^*/-+<>=&|";
// Characters that end an operand; a '-' after one of them (except ')') is a sign.
constexpr std::string_view kDelimiters = ")^*/-+<>=&|(,";
constexpr std::string_view kNumberChars = ".0123456789";
// A '-' that is a sign is written as this marker so it is not taken for subtraction.
constexpr uint8_t kSignMarker = '!';

// Thirteen cells of seven characters; a name selects the cell its first match starts in.
constexpr std::string_view kFunctionTable =
    "INT    RND    ASC    LEN    VAL    INSTR  STR$   CHR$   LOW$   UPR$   MID$   LEFT$  RIGHT$ ";
enum Function { kInt, kRnd, kAsc, kLen, kVal, kInstr, kStr, kChr, kLow, kUpr, kMid, kLeft, kRight };

constexpr size_t kNameMax = 9;

struct CharSets {
    std::array<bool, 256> delimiter{};
    std::array<bool, 256> number{};
    std::array<bool, 256> sign_before{};
};

constexpr CharSets make_char_sets() {
    CharSets s;
    for (char c : kDelimiters) s.delimiter[uint8_t(c)] = true;
    for (char c : kNumberChars) s.number[uint8_t(c)] = true;
    s.sign_before = s.delimiter;
    s.sign_before[')'] = false;
    return s;
}
constexpr CharSets kSets = make_char_sets();

bool is_delimiter(uint8_t c) {
    return kSets.delimiter[c];
}
bool is_number_char(uint8_t c) {
    return kSets.number[c];
}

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

bool truth(double x) {
    return truncate16(x) != 0;
}

int clamp(int x, int low, int high) {
    return x < low ? low : (x > high ? high : x);
}

bool is_space(uint8_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool is_digit(uint8_t c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Only the plain decimal form is passed to strtod, which would also take "inf", "nan"
// and hex numbers.
double read_decimal(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && is_space(uint8_t(s[i]))) ++i;
    std::string clean;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean.push_back(s[i++]);
    bool digits = false;
    while (i < s.size() && is_digit(uint8_t(s[i]))) clean.push_back(s[i++]), digits = true;
    if (i < s.size() && s[i] == '.') {
        clean.push_back(s[i++]);
        while (i < s.size() && is_digit(uint8_t(s[i]))) clean.push_back(s[i++]), digits = true;
    }
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
        if (j < s.size() && is_digit(uint8_t(s[j]))) {
            while (j < s.size() && is_digit(uint8_t(s[j]))) exponent.push_back(s[j++]);
            clean += exponent;
        }
    }
    return std::strtod(clean.c_str(), nullptr);
}

namespace {

class Evaluator {
public:
    Evaluator(VarStore& v, EvalHost& host) : v_(v), host_(host) {}
    int run(std::string_view statement);

private:
    static constexpr int kRoom = int(kStatementMax) + 8;  // room for the appended ')'

    uint8_t at(int i) const { return (i >= 0 && i < len_) ? w_[i] : 0; }
    void erase(int pos, int count);
    int find(uint8_t c, int from) const;
    int find_in(uint8_t c, int from, int to) const;  // first c in [from, to), or -1

    int prepare(std::string_view statement);
    int reduce_group();
    int convert(int s, int e);
    int store(int kind, int s, int e);
    int apply_operator(int o);
    int apply_function(int fn, int name_at, int open, int close);
    int final_store();

    VarStore& v_;
    EvalHost& host_;
    uint8_t w_[kRoom] = {};
    int len_ = 0;
    int mark_ = 0;  // the '(' that replaced the '=': target(expression)
};

void Evaluator::erase(int pos, int count) {
    if (pos < 0 || count <= 0 || pos >= len_) return;
    if (pos + count > len_) count = len_ - pos;
    std::memmove(w_ + pos, w_ + pos + count, size_t(len_ - pos - count + 1));
    len_ -= count;
}

int Evaluator::find(uint8_t c, int from) const {
    return find_in(c, from, len_);
}

int Evaluator::find_in(uint8_t c, int from, int to) const {
    for (int i = from < 0 ? 0 : from; i < to && i < len_; ++i) {
        if (w_[i] == c) return i;
    }
    return -1;
}

int Evaluator::run(std::string_view statement) {
    if (int r = prepare(statement)) return r;
    while (find(')', mark_ + 1) >= 0) {
        if (int r = reduce_group()) return r;
    }
    return final_store();
}

int Evaluator::prepare(std::string_view text) {
    const size_t n = statement_end(text);
    if (n > kStatementMax) return kEvalMalformed;
    std::memcpy(w_, text.data(), n);
    len_ = int(n);
    w_[len_] = 0;

    // String literals first, so that nothing inside them is seen by the later steps.
    for (int open; (open = find('"', 0)) >= 0;) {
        int close = find('"', open + 1);
        if (close < 0) return kEvalMalformed;
        if (int r = convert(open, close)) return r;
    }

    // The word operators, then the blanks.
    for (const auto& [word, op] : {std::pair<std::string_view, uint8_t>{"AND", '&'}, {"OR", '|'}}) {
        for (int i = 0; i + int(word.size()) <= len_; ++i) {
            if (std::memcmp(w_ + i, word.data(), word.size()) == 0) {
                w_[i] = op;
                erase(i + 1, int(word.size()) - 1);
            }
        }
    }
    int out = 0;
    for (int i = 0; i < len_; ++i) {
        if (w_[i] != ' ') w_[out++] = w_[i];
    }
    len_ = out;
    w_[len_] = 0;

    mark_ = find('=', 0);
    if (mark_ < 0) return kEvalMalformed;
    w_[mark_] = '(';
    if (mark_ + 1 >= len_) return kEvalMalformed;
    w_[len_++] = ')';
    w_[len_] = 0;

    for (int i = mark_ + 1; i < len_; ++i) {
        if (w_[i] == '-' && kSets.sign_before[w_[i - 1]]) w_[i] = kSignMarker;
    }
    return kEvalOk;
}

// Reduces the innermost group: its operators kind by kind, then its arguments, then
// either the function named before it or the bare group.
int Evaluator::reduce_group() {
    int close = find(')', mark_ + 1);
    int open = close - 1;
    while (open >= 0 && w_[open] != '(') --open;
    if (open < 0) return kEvalMalformed;

    bool any_operator = false;
    for (int i = open + 1; i < close; ++i) {
        if (kOperators.find(char(w_[i])) != std::string_view::npos) any_operator = true;
    }
    if (any_operator) {
        for (char op : kOperators) {
            for (;;) {
                int end = find(')', open + 1);
                int o = find_in(uint8_t(op), open + 1, end < 0 ? len_ : end);
                if (o < 0) break;
                if (int r = apply_operator(o)) return r;
            }
        }
    }

    // Arguments: one reference byte each, the commas removed.
    int arg = open + 1;
    for (;;) {
        int end = arg;
        while (end < len_ && w_[end] != ',' && w_[end] != ')') ++end;
        if (end >= len_) return kEvalMalformed;
        if (int r = convert(arg, end - 1)) return r;
        if (at(arg + 1) != ',') break;
        erase(arg + 1, 1);
        ++arg;
    }
    close = arg + 1;

    // The name before the group, if any.
    int q = open - 1;
    while (q > 0 && !is_delimiter(w_[q])) --q;
    if (q <= 0 || q == open - 1) {
        if (close - open - 1 != 1) return kEvalMalformed;
        erase(close, 1);
        erase(open, 1);
        return kEvalOk;
    }
    int name_at = q + 1;
    size_t name_len = size_t(open - name_at);
    if (name_len > kNameMax) return kEvalMalformed;
    if (ref_type(at(open + 1)) == kNoType) return kEvalMalformed;
    size_t found = kFunctionTable.find(
        std::string_view(reinterpret_cast<const char*>(w_ + name_at), name_len));
    if (found == std::string_view::npos) return kEvalMalformed;
    return apply_function(int(found / 7), name_at, open, close);
}

// Operand conversion of the text from s to e inclusive: afterwards the operand is one
// reference byte at s and the text after e has moved left to follow it.
int Evaluator::convert(int s, int e) {
    if (e < s) return kEvalMalformed;
    if (w_[s] == kSignMarker) w_[s] = '-';
    const uint8_t c = w_[s];

    if (is_number_char(c) || c == '-') {
        std::string digits(1, char(c));
        for (int i = s + 1; i <= e; ++i) {
            if (!is_number_char(w_[i])) return kEvalMalformed;
            digits.push_back(char(w_[i]));
        }
        // No exponent here: the text holds only a sign, digits and points.
        v_.result_number = read_decimal(digits);
        return store(kNumber, s, e);
    }
    if (e == s) return ref_type(c) != kNoType ? kEvalOk : kEvalMalformed;
    if (e == s + 1 && c >= 'A' && c <= 'Z' && w_[e] == '$') {
        w_[s] = uint8_t(c - 'A' + kStrVarBase);
        erase(e, 1);
        return kEvalOk;
    }
    if (c == '"' && find('"', s + 1) == e) {
        if (e - s - 1 > int(VarString::kMax)) return kEvalTooLong;
        v_.result_string.assign(
            std::string_view(reinterpret_cast<const char*>(w_ + s + 1), size_t(e - s - 1)));
        return store(kString, s, e);
    }
    if (size_t(e - s + 1) > kNameMax) return kEvalMalformed;
    int index =
        sysvar_lookup(std::string_view(reinterpret_cast<const char*>(w_ + s), size_t(e - s + 1)));
    if (index < 0) return kEvalMalformed;
    return store(host_.system_value(index), s, e);
}

int Evaluator::store(int kind, int s, int e) {
    if (int r = temp_store(v_, kind, w_, size_t(s))) return r;
    erase(s + 1, e - s);
    return kEvalOk;
}

int Evaluator::apply_operator(int o) {
    const uint8_t op = w_[o];
    int l = o - 1;
    while (l >= 0 && !is_delimiter(w_[l])) --l;
    const int s = l + 1;
    if (int r = convert(s, o - 1)) return r;
    // The operator now follows the left operand's byte.
    int e = s + 2;
    while (e < len_ && !is_delimiter(w_[e])) ++e;
    if (int r = convert(s + 2, e - 1)) return r;

    const uint8_t x = w_[s], y = w_[s + 2];
    const int type = ref_type(x);
    if (type == kNoType) return kEvalMalformed;
    if (ref_type(y) != type) return kEvalTypeMismatch;

    if (type == kNumber) {
        const double a = ref_number(v_, x), b = ref_number(v_, y);
        double r = 0.0;
        switch (op) {
            case '^':
                r = std::pow(a, b);
                break;
            case '*':
                r = a * b;
                break;
            case '/':
                if (b == 0.0) return kEvalDivideByZero;
                r = a / b;
                break;
            case '-':
                r = a - b;
                break;
            case '+':
                r = a + b;
                break;
            case '<':
                r = a < b;
                break;
            case '>':
                r = a > b;
                break;
            case '=':
                r = a == b;
                break;
            case '&':
                r = truth(a) && truth(b);
                break;
            case '|':
                r = truth(a) || truth(b);
                break;
        }
        v_.result_number = r;
        if (int rc = temp_store(v_, kNumber, w_, size_t(s))) return rc;
    } else {
        const std::string_view a = ref_string(v_, x)->view(), b = ref_string(v_, y)->view();
        int kind = kNumber;
        switch (op) {
            case '+': {
                if (a.size() + b.size() > VarString::kMax) return kEvalTooLong;
                char joined[2 * VarString::kMax];
                std::memcpy(joined, a.data(), a.size());
                std::memcpy(joined + a.size(), b.data(), b.size());
                v_.result_string.assign(std::string_view(joined, a.size() + b.size()));
                kind = kString;
                break;
            }
            // Byte by byte, unsigned, a prefix first: what string_view's compare does.
            case '<':
                v_.result_number = a.compare(b) < 0;
                break;
            case '>':
                v_.result_number = a.compare(b) > 0;
                break;
            case '=':
                v_.result_number = a == b;
                break;
            default:
                return kEvalMalformed;
        }
        if (int rc = temp_store(v_, kind, w_, size_t(s))) return rc;
    }
    erase(s + 1, 2);
    return kEvalOk;
}

int Evaluator::apply_function(int fn, int name_at, int open, int close) {
    const uint8_t a = at(open + 1), b = at(open + 2), c = at(open + 3);
    auto number_arg = [&](uint8_t ref, double& out) {
        if (ref_type(ref) != kNumber) return false;
        out = ref_number(v_, ref);
        return true;
    };
    auto string_arg = [&](uint8_t ref, std::string_view& out) {
        if (ref_type(ref) != kString) return false;
        out = ref_string(v_, ref)->view();
        return true;
    };

    double x = 0, y = 0, z = 0;
    std::string_view s, t;
    int kind = kNumber;
    char buf[VarString::kMax + 1];
    switch (fn) {
        case kInt:
        case kRnd:
        case kStr:
        case kChr:
            if (!number_arg(a, x)) return kEvalNeedNumber;
            break;
        default:
            if (!string_arg(a, s)) return kEvalNeedString;
            break;
    }
    switch (fn) {
        case kInt:
            v_.result_number = std::floor(x);
            break;
        case kRnd:
            v_.result_number = std::floor(next_random(v_) * x / 32767.0) + 1;
            break;
        case kAsc:
            v_.result_number = s.empty() ? 0 : uint8_t(s[0]);
            break;
        case kLen:
            v_.result_number = double(s.size());
            break;
        case kVal:
            v_.result_number = read_decimal(s);
            break;
        case kInstr:
            if (!string_arg(b, t)) return kEvalNeedString;
            v_.result_number = double(s.find(t) == std::string_view::npos ? 0 : s.find(t) + 1);
            break;
        case kStr:
            v_.result_string.assign(format_g9(x));
            kind = kString;
            break;
        case kChr: {
            buf[0] = char(uint8_t(truncate16(x)));
            v_.result_string.assign(std::string_view(buf, 1));  // code 0 ends it: empty
            kind = kString;
            break;
        }
        case kLow:
        case kUpr:
            for (size_t i = 0; i < s.size(); ++i) {
                buf[i] = char(fn == kLow ? to_lower(uint8_t(s[i])) : to_upper(uint8_t(s[i])));
            }
            v_.result_string.assign(std::string_view(buf, s.size()));
            kind = kString;
            break;
        case kMid: {
            if (!number_arg(b, y) || !number_arg(c, z)) return kEvalNeedNumber;
            const int size = int(s.size());
            const int start = clamp(truncate16(y) - 1, 0, size);
            const int count = clamp(truncate16(z), 0, size - start);
            v_.result_string.assign(s.substr(size_t(start), size_t(count)));
            kind = kString;
            break;
        }
        case kLeft:
        case kRight: {
            if (!number_arg(b, y)) return kEvalNeedNumber;
            const size_t count = size_t(clamp(truncate16(y), 0, int(s.size())));
            v_.result_string.assign(fn == kLeft ? s.substr(0, count) : s.substr(s.size() - count));
            kind = kString;
            break;
        }
    }
    if (int r = temp_store(v_, kind, w_, size_t(name_at))) return r;
    erase(name_at + 1, close - name_at);
    return kEvalOk;
}

int Evaluator::final_store() {
    if (len_ != mark_ + 1) return kEvalMalformed;
    const uint8_t value = w_[mark_];
    if (int r = convert(0, mark_ - 1)) return r;
    const uint8_t target = w_[0];
    const int type = ref_type(value);
    if (target >= 'A' && target <= 'Z') {
        if (type != kNumber) return kEvalNeedNumber;
        set_numeric(v_, target, ref_number(v_, value));
    } else if (target >= 'a' && target <= 'z') {
        if (type != kNumber) return kEvalNeedNumber;
        set_flag(v_, target, ref_number(v_, value) != 0.0 ? 1 : 0);
    } else if (target >= kStrVarBase && target < kStrVarBase + 26) {
        if (type != kString) return kEvalNeedString;
        // Copy first: the value may be the target itself.
        VarString copy = *ref_string(v_, value);
        v_.string_vars[target - kStrVarBase] = copy;
    } else {
        return kEvalMalformed;
    }
    return kEvalOk;
}

}  // namespace

size_t statement_end(std::string_view text) {
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (text[i] == ':' && !quoted) return i;
        if (text[i] == 0) return i;
    }
    return text.size();
}

int eval_statement(VarStore& v, EvalHost& host, std::string_view text) {
    Evaluator e(v, host);
    return e.run(text);
}

namespace {

// System variables read from the running player.
class PlayerHost final : public EvalHost {
public:
    explicit PlayerHost(Player& p) : p_(p) {}
    int system_value(int index) override { return sysvar_value(p_, index); }

private:
    Player& p_;
};

}  // namespace

int eval_statement(Player& p, std::string_view text) {
    PlayerHost host(p);
    return eval_statement(p.vars, host, text);
}

}  // namespace vorlane
