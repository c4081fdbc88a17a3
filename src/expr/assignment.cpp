#include <string>

#include "expr/commands.h"
#include "course/descriptions.h"
#include "course/field_access.h"
#include "expr/evaluator.h"
#include "shell/player.h"

namespace vorlane {

// 'M': statements separated by ':' outside double quotes, evaluated left to right
// until one fails. Failures are silent; the course always goes on.
int cmd_assign(Player& p, Pos line) {
    const std::string text = p.course.text_from(where(line, fields::assign::set));
    const std::string_view all(text);
    size_t s = 0;
    for (;;) {
        if (eval_statement(p, all.substr(s)) != 0) return 1;
        // The end of this statement: the next ':' that no quote pair hides.
        size_t i = s;
        for (;;) {
            const size_t colon = all.find(':', i);
            if (colon == std::string_view::npos) return 1;
            const size_t quote = all.find('"', i);
            if (quote == std::string_view::npos || colon < quote) {
                s = colon + 1;
                break;
            }
            const size_t closing = all.find('"', quote + 1);
            if (closing == std::string_view::npos) return 1;
            i = closing + 1;
        }
    }
}

}  // namespace vorlane
