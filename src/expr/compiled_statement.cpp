/*
 * Runs recorded statements as a flat list of operations on the variable store. An operation leaves
 * its value in a result register, copies it to the temporary chosen at recording and, when a store
 * was folded into it, passes it on to the variable. Operands are reference bytes that name a
 * variable or a temporary. fold_operations shortens the list beforehand without changing what ends
 * up in temporaries and variables; run_statements then goes through it in order and stops at the
 * first error.
 */
#include "expr/compiled_statement.h"

#include <utility>

#include "expr/evaluator.h"
#include "expr/operations.h"
#include "expr/vars.h"

namespace vorlane {
namespace {

// The value just left in the result register goes to its temporary, as temp_store
// would put it there, and on to the target of a folded store.
inline void keep_number(VarStore& v, const Op& op) {
    // Recording found no free temporary. Only the result register changes, and the kFail recorded
    // next ends the run.
    if (op.dest == kNoSlot) return;
    v.num_temps[op.dest] = v.result_number;
    if (op.target) store_number(v, op.target, v.result_number);
}
inline void keep_string(VarStore& v, const Op& op) {
    if (op.dest == kNoSlot) return;
    v.str_temps[op.dest] = v.result_string;
    if (op.target) store_value(v, op.target, uint8_t(kStrTempBase + op.dest));
}

// kSystem is in neither this list nor gives_string, so result_byte gives 0 for it and its store
// stays a separate operation.
bool gives_number(const Op& op) {
    switch (op.code) {
        case OpCode::kNumber:
        case OpCode::kNumberOp:
        case OpCode::kConstantOp:
        case OpCode::kAddConstant:
        case OpCode::kSubConstant:
        case OpCode::kLessConstant:
        case OpCode::kGreaterConstant:
        case OpCode::kEqualConstant:
            return true;
        case OpCode::kTextOp:
            // Joining gives a string; the other text operators compare and give a number.
            return op.fn != '+';
        case OpCode::kFunction:
            return function_kind(op.fn) == kNumber;
        default:
            return false;
    }
}

bool gives_string(const Op& op) {
    switch (op.code) {
        case OpCode::kText:
        case OpCode::kTextOp:
        case OpCode::kFunction:
            return !gives_number(op);
        default:
            return false;
    }
}

// The reference byte of the temporary that `op` fills, or 0.
uint8_t result_byte(const Op& op) {
    // An operation that already has a target offers no result, so it takes at most one store.
    if (op.dest == kNoSlot || op.target) return 0;
    if (gives_number(op)) return uint8_t(kNumTempBase + op.dest);
    if (gives_string(op)) return uint8_t(kStrTempBase + op.dest);
    return 0;
}

bool is_store(const Op& op) {
    return op.code == OpCode::kStoreNumber || op.code == OpCode::kStoreFlag ||
           op.code == OpCode::kStoreString;
}

// The operator of a constant on its own code, where it has one.
OpCode constant_code(uint8_t op) {
    // These five cannot fail, so their cases in run_statements need no error path. The others,
    // division among them, keep the general code and its check.
    switch (op) {
        case '+':
            return OpCode::kAddConstant;
        case '-':
            return OpCode::kSubConstant;
        case '<':
            return OpCode::kLessConstant;
        case '>':
            return OpCode::kGreaterConstant;
        case '=':
            return OpCode::kEqualConstant;
        default:
            return OpCode::kConstantOp;
    }
}

// The constant of a kConstantOp goes to its temporary (and the result register)
// before the operator reads the other operand, as converting it did.
inline double constant(VarStore& v, const Op& op) {
    // The temporary is written even though the operator could use op.number directly, because
    // folding must leave the temporaries as the two separate operations did.
    return v.result_number = v.num_temps[op.c] = op.number;
}

}  // namespace

void fold_operations(StatementProgram& program) {
    std::vector<Op>& ops = program.ops;
    std::vector<Op> out;
    out.reserve(ops.size());
    for (const Op& op : ops) {
        // Looks at the last operation already written out, so one that has just been folded can
        // still take the store that follows. A=B+2 is recorded as constant, operator and store;
        // the first two become kAddConstant with 2 in number, then the store sets its target to A,
        // and one operation is left.
        Op* last = out.empty() ? nullptr : &out.back();
        // A number constant, then an operator whose right operand it is.
        if (last && last->code == OpCode::kNumber && last->dest != kNoSlot && !last->target &&
            op.code == OpCode::kNumberOp && op.b == kNumTempBase + last->dest) {
            // The copy keeps the operator's own left operand and destination; c remembers the
            // constant's slot. Only a right operand folds: in 2+B the constant is the left one and
            // stays separate.
            Op folded = op;
            folded.code = constant_code(op.fn);
            folded.c = last->dest;
            folded.number = last->number;
            *last = folded;
            continue;
        }
        // A value, then the statement's store of it.
        if (last && is_store(op) && op.b != 0 && result_byte(*last) == op.b) {
            // The store is dropped here; keep_number or keep_string carries it out through target.
            last->target = op.a;
            continue;
        }
        out.push_back(op);
    }
    ops = std::move(out);
}

int run_statements(VarStore& v, EvalHost& host, const StatementProgram& program) {
    for (const Op& op : program.ops) {
        switch (op.code) {
            case OpCode::kNumber:
                v.result_number = op.number;
                keep_number(v, op);
                break;
            case OpCode::kText:
                // The program's string literals lie end to end in texts; offset and length cut out
                // this one.
                v.result_string.assign(
                    std::string_view(program.texts).substr(op.offset, op.length));
                keep_string(v, op);
                break;
            case OpCode::kSystem:
                // A system variable's type follows from its name (sysvar_type).
                if (host.system_value(op.a) == kString) {
                    keep_string(v, op);
                } else {
                    keep_number(v, op);
                }
                break;
            case OpCode::kNumberOp:
                // On failure the return comes before keep_number, so neither the temporary nor a
                // folded target is written.
                if (!number_operator(op.fn, ref_number(v, op.a), ref_number(v, op.b),
                                     v.result_number))
                    return kEvalDivideByZero;
                keep_number(v, op);
                break;
            case OpCode::kConstantOp:
                if (!number_operator(op.fn, ref_number(v, op.a), constant(v, op), v.result_number))
                    return kEvalDivideByZero;
                keep_number(v, op);
                break;
            case OpCode::kAddConstant: {
                const double k = constant(v, op);
                v.result_number = ref_number(v, op.a) + k;
                keep_number(v, op);
                break;
            }
            case OpCode::kSubConstant: {
                const double k = constant(v, op);
                v.result_number = ref_number(v, op.a) - k;
                keep_number(v, op);
                break;
            }
            case OpCode::kLessConstant: {
                const double k = constant(v, op);
                // A comparison is stored as a number, 1 for true and 0 for false: 3 < 5 gives 1.
                v.result_number = ref_number(v, op.a) < k;
                keep_number(v, op);
                break;
            }
            case OpCode::kGreaterConstant: {
                const double k = constant(v, op);
                v.result_number = ref_number(v, op.a) > k;
                keep_number(v, op);
                break;
            }
            case OpCode::kEqualConstant: {
                const double k = constant(v, op);
                v.result_number = ref_number(v, op.a) == k;
                keep_number(v, op);
                break;
            }
            case OpCode::kTextOp:
                // Fails when a join grows too long; the target variable then keeps its old value.
                if (!text_operator(v, op.fn, ref_string(v, op.a)->view(),
                                   ref_string(v, op.b)->view()))
                    return kEvalTooLong;
                if (op.fn == '+') {
                    keep_string(v, op);
                } else {
                    keep_number(v, op);
                }
                break;
            case OpCode::kFunction:
                // No error path here: function_check accepted the arguments before the operation
                // was recorded.
                function_value(v, op.fn, op.a, op.b, op.c);
                if (function_kind(op.fn) == kString) {
                    keep_string(v, op);
                } else {
                    keep_number(v, op);
                }
                break;
            case OpCode::kStoreNumber:
            case OpCode::kStoreFlag:
            case OpCode::kStoreString:
                // One call serves all three codes, since the target byte itself tells the kind of
                // variable. The value's type was matched to it at recording.
                store_value(v, op.a, op.b);
                break;
            case OpCode::kFail:
                // fn carries the error code found at recording. Stores made by earlier operations
                // stay in place.
                return op.fn;
        }
    }
    return kEvalOk;
}

}  // namespace vorlane
