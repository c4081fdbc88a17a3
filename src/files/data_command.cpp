#include "course/descriptions.h"
#include "course/field_access.h"
#include "expr/vars.h"
#include "files/commands.h"
#include "files/course_save.h"
#include "files/run_program.h"
#include "files/var_file.h"
#include "player/player.h"

namespace vorlane {

namespace {

bool is_capital(uint8_t c) {
    return c >= 'A' && c <= 'Z';
}

// C, E, U: the command line is letter$. A leading '*' is dropped and asks for the
// text screen, which C and U always have. Without a capital letter at position 2
// there is no command line, and nothing runs.
void program_line(Player& p, Pos line, uint8_t sub) {
    const uint8_t letter = read(p.course, line, fields::data::var);
    if (!is_capital(letter)) return;
    std::string_view command = var_string(p.vars, letter);
    const bool star = !command.empty() && command.front() == '*';
    if (star) command.remove_prefix(1);
    run_program(p, command, sub == 'C', sub == 'C' || sub == 'U' || star);
}

}  // namespace

// 'd': variable files, course saving and other programs. Failures end in an alert or
// silently, and the course goes on with the next line unless the player ends.
Result cmd_data(Player& p, Pos line) {
    const uint8_t sub = read(p.course, line, fields::data::sub);
    switch (sub) {
        case 'S':
            save_course(p);
            break;
        case 'P':
            save_vars(p, var_file_name(p, read(p.course, line, fields::data::var)));
            break;
        case 'G':
            load_vars(p, var_file_name(p, read(p.course, line, fields::data::var)));
            break;
        case 'C':
        case 'E':
        case 'U':
            program_line(p, line, sub);
            break;
        default:
            break;
    }
    return Result::GoOn;
}

}  // namespace vorlane
