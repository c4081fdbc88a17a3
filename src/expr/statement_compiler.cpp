/*
 * Turns a line holding several statements into one program and runs it against the player's
 * variables. compile_line appends statement after statement to the same program, and
 * run_compiled_line obtains that program through the player's cache.
 */
#include "expr/statement_compiler.h"

#include <string>

#include "course/descriptions.h"
#include "course/field_access.h"
#include "expr/compiled_statement.h"
#include "expr/evaluator.h"
#include "player/compiled_lines.h"
#include "player/player.h"

namespace vorlane {

size_t next_statement(std::string_view all, size_t s) {
    // In A$="x:y":B=1 the colon at 5 comes after the quote at 3, so the search resumes at 8 behind
    // the closing quote and returns 9.
    for (size_t i = s;;) {
        const size_t colon = all.find(':', i);
        if (colon == std::string_view::npos) return std::string_view::npos;
        const size_t quote = all.find('"', i);
        if (quote == std::string_view::npos || colon < quote) return colon + 1;
        const size_t closing = all.find('"', quote + 1);
        if (closing == std::string_view::npos) return std::string_view::npos;
        i = closing + 1;
    }
}

void compile_line(std::string_view all, StatementProgram& out) {
    for (size_t s = 0; s != std::string_view::npos; s = next_statement(all, s)) {
        // An error that the text makes certain ends the line there.
        if (record_statement(all.substr(s), out) != kEvalOk) break;
    }
    // Folding waits until all recorded statements are in the program.
    fold_operations(out);
}

bool run_compiled_line(Player& p, Pos line) {
    CompiledLines& c = p.compiled;
    // Returning false here leaves the variables untouched.
    if (!c.enabled || line >= CourseText::kCapacity) return false;
    const StatementProgram& program =
        c.programs.get(line, p.course.generation(), [&](StatementProgram& out) {
            compile_line(p.course.view_from(where(line, fields::assign::set)), out);
        });
    PlayerEvalHost host(p);
    run_statements(p.vars, host, program);
    return true;
}

}  // namespace vorlane
