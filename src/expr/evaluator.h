#pragma once
// The expression evaluator: one assignment statement target=expression, evaluated by
// rewriting a copy of it in place until only the target and one reference byte for
// the value remain.
#include <string_view>

#include "player/vars_state.h"

namespace vorlane {

struct Player;

// Error codes of a statement (0 is success).
enum EvalError : int {
    kEvalOk = 0,
    kEvalMalformed = 1,
    kEvalNoNumTemp = 2,
    kEvalNoStrTemp = 3,
    kEvalDivideByZero = 4,
    kEvalTooLong = 5,
    kEvalNeedNumber = 6,
    kEvalNeedString = 7,
    kEvalTypeMismatch = 8,
};

// What the evaluator asks of the rest of the player.
class EvalHost {
public:
    virtual ~EvalHost() = default;
    // Value of system variable `index` (see sysvar_lookup) left in result_number or
    // result_string; returns its type (1 number, 2 string).
    virtual int system_value(int index) = 0;
};

// System variables read from the running player.
class PlayerEvalHost final : public EvalHost {
public:
    explicit PlayerEvalHost(Player& p) : p_(p) {}
    int system_value(int index) override;

private:
    Player& p_;
};

// Reads a decimal number the way atof did: leading white space, a sign, digits, a
// point, digits, an exponent. 0 when no number starts the text.
double read_decimal(std::string_view s);

// The working text holds 99 characters.
constexpr size_t kStatementMax = 99;

// Evaluates the statement at the start of `text`; the statement ends at the first
// ':' outside double quotes or at the end of `text`. 0, or an error code 1 to 8,
// in which case no variable has changed.
int eval_statement(VarStore& v, EvalHost& host, std::string_view text);
int eval_statement(Player& p, std::string_view text);

struct StatementProgram;
// Translates the statement at the start of `text` into the operations that
// eval_statement would carry out on values, appended to `out` (ending with a store,
// or with the error that the text and its types make certain). Its result is that
// error, or 0.
int record_statement(std::string_view text, StatementProgram& out);

// Where the statement at the start of `text` ends: the position of the first ':'
// outside double quotes, or text.size().
size_t statement_end(std::string_view text);

}  // namespace vorlane
