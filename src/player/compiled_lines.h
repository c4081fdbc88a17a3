#pragma once
// The decoded form of the lines that have run: for each 'M' line the operations that
// rewriting its statements' text carries out on values, for each 'G' and 'D' line its
// fields. Kept until the course text changes (its generation moves on).
#include <cstdint>
#include <string>
#include <vector>

#include "course/course_text.h"

namespace vorlane {

// Something decoded from a line, by the line's position, for one generation of the
// course text.
template <class T>
class PerLine {
public:
    // The entry of `line` (below CourseText::kCapacity) for the text at `generation`;
    // `decode` (T&) fills it the first time.
    template <class Decode>
    T& get(Pos line, uint32_t generation, Decode&& decode) {
        if (generation != generation_) forget(generation);
        uint16_t index = index_of_[line];
        if (index == 0) {
            entries_.emplace_back();
            decode(entries_.back());
            index = uint16_t(entries_.size());
            index_of_[line] = index;
            lines_.push_back(line);
        }
        return entries_[index - 1u];
    }

private:
    void forget(uint32_t generation) {
        if (index_of_.empty()) index_of_.assign(CourseText::kCapacity, 0);
        for (Pos line : lines_) index_of_[line] = 0;
        lines_.clear();
        entries_.clear();
        generation_ = generation;
    }

    uint32_t generation_ = ~uint32_t(0);
    std::vector<uint16_t> index_of_;  // by line position: 1 + index in entries_, 0 none
    std::vector<T> entries_;
    std::vector<Pos> lines_;  // the positions that have an entry
};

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

// A 'G' or 'D' line's fields, and where its line target lay when it was last looked up.
struct FlowLine {
    uint16_t kind = 0;      // GoKind or DoKind
    uint8_t condition = 0;  // Condition
    uint8_t letter = 0;     // the variable or flag of the condition
    int16_t key = 0;        // the key of the condition
    int16_t target = 0;
    double value = 0.0;  // what the variable of the condition must equal
    // The target line for the page at `from` (kNoLine: not looked up yet); for 'G'
    // the line before it (the loop goes on after it), kNoLine when there is none.
    static constexpr Pos kNoLine = ~Pos(0);
    Pos from = kNoLine;
    Pos line = kNoLine;
};

struct CompiledLines {
    bool enabled = true;  // off: every line goes through the text rewriter and the walks
    PerLine<StatementProgram> programs;
    PerLine<FlowLine> flows;
};

}  // namespace vorlane
