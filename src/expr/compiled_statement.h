#pragma once
// Statements of the course language translated into the operations that rewriting
// their text carries out on values: the same values, computed in the same order, in
// the same temporaries, with the same error at the same step. Which operations run,
// and where their results go, follows from the text and the types of its names
// alone; only a division by zero and a join that grows too long depend on values.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

class EvalHost;
struct VarStore;

enum class OpCode : uint8_t {
    kNumber,       // the constant `number`
    kText,         // the literal `length` bytes at `offset` of the program's texts
    kSystem,       // system variable `a`, of type `fn`
    kNumberOp,     // operator `fn` ("^*/-+<>=&|") on the numbers a and b
    kConstantOp,   // temporary c := `number`, then operator `fn` on a and that constant
    kTextOp,       // operator `fn` ("+<>=") on the strings a and b
    kFunction,     // function `fn` of the references a, b, c
    kStoreNumber,  // target a := number b; the statement is done
    kStoreFlag,    // flag a := (number b != 0)
    kStoreString,  // a (A$ to Z$) := string b
    kFail,         // the statement ends with error `fn`, and the line with it
};

// No temporary was free: the value is computed (its side effects happen), then the
// statement fails with the kFail that follows.
constexpr uint8_t kNoSlot = 0xFF;

struct Op {
    OpCode code = OpCode::kFail;
    uint8_t fn = 0;
    uint8_t a = 0, b = 0, c = 0;   // reference bytes of the operands
    uint8_t dest = kNoSlot;        // the temporary that receives the value
    uint8_t target = 0;            // then the variable that takes it (a store folded in)
    uint16_t length = 0;
    uint32_t offset = 0;
    double number = 0.0;
};

// One line's statements, one after the other; a failing statement ends the line.
struct StatementProgram {
    std::vector<Op> ops;
    std::string texts;  // the literals' bytes

    void clear() {
        ops.clear();
        texts.clear();
    }
};

// Folds the operations that always come in pairs (a constant and the operator that
// takes it, a value and the store of it) into one, which does what both did.
void fold_operations(StatementProgram& program);

// Runs the program: 0 when every statement succeeded, else the failing one's code.
int run_statements(VarStore& v, EvalHost& host, const StatementProgram& program);

}  // namespace vorlane
