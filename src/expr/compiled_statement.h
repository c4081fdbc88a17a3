#pragma once
// Statements of the course language translated into the operations that rewriting
// their text carries out on values: the same values, computed in the same order, in
// the same temporaries, with the same error at the same step. Which operations run,
// and where their results go, follows from the text and the types of its names
// alone; only a division by zero and a join that grows too long depend on values.
#include "player/compiled_lines.h"

namespace vorlane {

class EvalHost;
struct VarStore;

// Folds the operations that always come in pairs (a constant and the operator that
// takes it, a value and the store of it) into one, which does what both did.
void fold_operations(StatementProgram& program);

// Runs the program: 0 when every statement succeeded, else the failing one's code.
int run_statements(VarStore& v, EvalHost& host, const StatementProgram& program);

}  // namespace vorlane
