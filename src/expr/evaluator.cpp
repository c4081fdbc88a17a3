#include "expr/evaluator.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "expr/compiled_statement.h"
#include "expr/operations.h"
#include "expr/system_vars.h"
#include "expr/vars.h"
#include "player/player.h"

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

// Rewrites the statement's text. With a store and a host it computes the values as it
// goes; with a program instead, it records the operations that would compute them
// and leaves every value alone.
class Evaluator {
public:
    Evaluator(VarStore& v, EvalHost& host) : v_(&v), host_(&host) {}
    explicit Evaluator(StatementProgram& program) : out_(&program) {}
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
    int keep(int kind, int pos, Op op);
    int store(int kind, int s, int e, const Op& op);
    int apply_operator(int o);
    int apply_function(int fn, int name_at, int open, int close);
    int final_store();

    VarStore* v_ = nullptr;
    EvalHost* host_ = nullptr;
    StatementProgram* out_ = nullptr;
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
    int r = prepare(statement);
    while (r == kEvalOk && find(')', mark_ + 1) >= 0) r = reduce_group();
    if (r == kEvalOk) r = final_store();
    if (out_ && r != kEvalOk) {
        Op fail;
        fail.code = OpCode::kFail;
        fail.fn = uint8_t(r);
        out_->ops.push_back(fail);
    }
    return r;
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
    Op op;

    if (is_number_char(c) || c == '-') {
        for (int i = s + 1; i <= e; ++i) {
            if (!is_number_char(w_[i])) return kEvalMalformed;
        }
        // No exponent here: the text holds only a sign, digits and points.
        op.code = OpCode::kNumber;
        op.number = read_decimal(
            std::string_view(reinterpret_cast<const char*>(w_ + s), size_t(e - s + 1)));
        return store(kNumber, s, e, op);
    }
    if (e == s) return ref_type(c) != kNoType ? kEvalOk : kEvalMalformed;
    if (e == s + 1 && c >= 'A' && c <= 'Z' && w_[e] == '$') {
        w_[s] = uint8_t(c - 'A' + kStrVarBase);
        erase(e, 1);
        return kEvalOk;
    }
    if (c == '"' && find('"', s + 1) == e) {
        if (e - s - 1 > int(VarString::kMax)) return kEvalTooLong;
        op.code = OpCode::kText;
        op.length = uint16_t(e - s - 1);
        if (out_) {
            op.offset = uint32_t(out_->texts.size());
            out_->texts.append(reinterpret_cast<const char*>(w_ + s + 1), op.length);
        }
        return store(kString, s, e, op);
    }
    if (size_t(e - s + 1) > kNameMax) return kEvalMalformed;
    int index =
        sysvar_lookup(std::string_view(reinterpret_cast<const char*>(w_ + s), size_t(e - s + 1)));
    if (index < 0) return kEvalMalformed;
    op.code = OpCode::kSystem;
    op.a = uint8_t(index);
    op.fn = uint8_t(sysvar_type(index));
    return store(op.fn, s, e, op);
}

// Puts the value of `op` into the first free temporary of `kind` and writes its byte
// at `pos`. Computing means doing the operation first; recording only notes it.
int Evaluator::keep(int kind, int pos, Op op) {
    if (!out_) {
        switch (op.code) {
            case OpCode::kNumber:
                v_->result_number = op.number;
                break;
            case OpCode::kText:
                v_->result_string.assign(
                    std::string_view(reinterpret_cast<const char*>(w_ + pos + 1), op.length));
                break;
            case OpCode::kSystem:
                kind = host_->system_value(op.a);
                break;
            default:
                break;  // operators and functions have left their value already
        }
        return temp_store(*v_, kind, w_, size_t(pos));
    }
    const int slot = free_temp(kind, w_);
    op.dest = slot < 0 ? kNoSlot : uint8_t(slot);
    out_->ops.push_back(op);
    if (slot < 0) return kind == kNumber ? kEvalNoNumTemp : kind == kString ? kEvalNoStrTemp : 1;
    w_[pos] = uint8_t((kind == kNumber ? kNumTempBase : kStrTempBase) + slot);
    return kEvalOk;
}

int Evaluator::store(int kind, int s, int e, const Op& op) {
    if (int r = keep(kind, s, op)) return r;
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

    Op record;
    record.fn = op;
    record.a = x;
    record.b = y;
    int kind = kNumber;
    if (type == kNumber) {
        record.code = OpCode::kNumberOp;
        if (!out_ &&
            !number_operator(op, ref_number(*v_, x), ref_number(*v_, y), v_->result_number))
            return kEvalDivideByZero;
    } else {
        if (!is_text_operator(op)) return kEvalMalformed;
        record.code = OpCode::kTextOp;
        if (op == '+') kind = kString;
        if (!out_ &&
            !text_operator(*v_, op, ref_string(*v_, x)->view(), ref_string(*v_, y)->view()))
            return kEvalTooLong;
    }
    if (int r = keep(kind, s, record)) return r;
    erase(s + 1, 2);
    return kEvalOk;
}

int Evaluator::apply_function(int fn, int name_at, int open, int close) {
    Op record;
    record.code = OpCode::kFunction;
    record.fn = uint8_t(fn);
    record.a = at(open + 1);
    record.b = at(open + 2);
    record.c = at(open + 3);
    if (int r = function_check(fn, record.a, record.b, record.c)) return r;
    if (!out_) function_value(*v_, fn, record.a, record.b, record.c);
    if (int r = keep(function_kind(fn), name_at, record)) return r;
    erase(name_at + 1, close - name_at);
    return kEvalOk;
}

int Evaluator::final_store() {
    if (len_ != mark_ + 1) return kEvalMalformed;
    const uint8_t value = w_[mark_];
    if (int r = convert(0, mark_ - 1)) return r;
    const uint8_t target = w_[0];
    const int type = ref_type(value);
    Op record;
    record.a = target;
    record.b = value;
    if (target >= 'A' && target <= 'Z') {
        if (type != kNumber) return kEvalNeedNumber;
        record.code = OpCode::kStoreNumber;
    } else if (target >= 'a' && target <= 'z') {
        if (type != kNumber) return kEvalNeedNumber;
        record.code = OpCode::kStoreFlag;
    } else if (target >= kStrVarBase && target < kStrVarBase + 26) {
        if (type != kString) return kEvalNeedString;
        record.code = OpCode::kStoreString;
    } else {
        return kEvalMalformed;
    }
    if (out_) {
        out_->ops.push_back(record);
    } else {
        store_value(*v_, target, value);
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

int record_statement(std::string_view text, StatementProgram& out) {
    Evaluator e(out);
    return e.run(text);
}

int PlayerEvalHost::system_value(int index) {
    return sysvar_value(p_, index);
}

int eval_statement(Player& p, std::string_view text) {
    PlayerEvalHost host(p);
    return eval_statement(p.vars, host, text);
}

}  // namespace vorlane
