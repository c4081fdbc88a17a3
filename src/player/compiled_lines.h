#pragma once
// The compiled form of the 'M' lines that have run: for each, the operations that
// rewriting its statements' text carries out on values. Kept until the course text
// changes (its generation moves on).
#include <cstdint>
#include <string>
#include <vector>

#include "course/course_text.h"

namespace vorlane {

enum class OpCode : uint8_t {
    kNumber,       // the constant `number`
    kText,         // the literal `length` bytes at `offset` of the program's texts
    kSystem,       // system variable `a`, of type `fn`
    kNumberOp,     // operator `fn` ("^*/-+<>=&|") on the numbers a and b
    kConstantOp,   // temporary c := `number`, then operator `fn` on a and that constant
    kAddConstant,  // kConstantOp of the operators most loops use, each its own
    kSubConstant,
    kLessConstant,
    kGreaterConstant,
    kEqualConstant,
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
    uint8_t a = 0, b = 0, c = 0;  // reference bytes of the operands
    uint8_t dest = kNoSlot;       // the temporary that receives the value
    uint8_t target = 0;           // then the variable that takes it (a store folded in)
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

struct CompiledLines {
    bool enabled = true;  // off: every line goes through the text rewriter
    uint32_t generation = 0;
    std::vector<uint16_t> program_of;  // by line position: 1 + index in programs, 0 none
    std::vector<StatementProgram> programs;
    std::vector<Pos> lines;  // the positions that have a program
};

}  // namespace vorlane
