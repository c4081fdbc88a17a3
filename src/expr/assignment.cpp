#include <string>

#include "course/descriptions.h"
#include "course/field_access.h"
#include "expr/commands.h"
#include "expr/evaluator.h"
#include "expr/statement_compiler.h"
#include "player/player.h"

namespace vorlane {

// 'M': statements separated by ':' outside double quotes, evaluated left to right
// until one fails. Failures are silent; the course always goes on. A line runs from
// its compiled form, which does what rewriting its text does.
Result cmd_assign(Player& p, Pos line) {
    if (run_compiled_line(p, line)) return Result::GoOn;
    const std::string text = p.course.text_from(where(line, fields::assign::set));
    const std::string_view all(text);
    for (size_t s = 0; s != std::string_view::npos; s = next_statement(all, s)) {
        if (eval_statement(p, all.substr(s)) != 0) return Result::GoOn;
    }
    return Result::GoOn;
}

}  // namespace vorlane
