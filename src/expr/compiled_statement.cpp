#include "expr/compiled_statement.h"

#include "expr/evaluator.h"
#include "expr/operations.h"
#include "expr/vars.h"

namespace vorlane {
namespace {

// The value just left in the result register goes to its temporary, as temp_store
// would put it there.
inline void keep_number(VarStore& v, const Op& op) {
    if (op.dest != kNoSlot) v.num_temps[op.dest] = v.result_number;
}
inline void keep_string(VarStore& v, const Op& op) {
    if (op.dest != kNoSlot) v.str_temps[op.dest] = v.result_string;
}

}  // namespace

int run_statements(VarStore& v, EvalHost& host, const StatementProgram& program) {
    for (const Op& op : program.ops) {
        switch (op.code) {
            case OpCode::kNumber:
                v.result_number = op.number;
                keep_number(v, op);
                break;
            case OpCode::kText:
                v.result_string.assign(std::string_view(program.texts).substr(op.offset, op.length));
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
                if (!number_operator(op.fn, ref_number(v, op.a), ref_number(v, op.b),
                                     v.result_number))
                    return kEvalDivideByZero;
                keep_number(v, op);
                break;
            case OpCode::kTextOp:
                if (!text_operator(v, op.fn, ref_string(v, op.a)->view(), ref_string(v, op.b)->view()))
                    return kEvalTooLong;
                if (op.fn == '+') {
                    keep_string(v, op);
                } else {
                    keep_number(v, op);
                }
                break;
            case OpCode::kFunction:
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
                store_value(v, op.a, op.b);
                break;
            case OpCode::kFail:
                return op.fn;
            case OpCode::kEnd:
                return kEvalOk;
        }
    }
    return kEvalOk;
}

}  // namespace vorlane
