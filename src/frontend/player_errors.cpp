#include "frontend/player_errors.h"

#include "platform/cp437.h"
#include "platform/dos_names.h"
#include "shell/messages.h"

namespace vorlane {

namespace {

std::string to_utf8(std::string_view cp437) {
    std::string s;
    for (char c : cp437) append_utf8(s, cp437_char(uint8_t(c)));
    return s;
}

bool is_not_found(std::string_view text) {
    return text == alert_lines(std::string(message_text(kAlertGroup, kAlertNotFound)) + " OK ]");
}

// The names the player tries, as its start-up and loader form them: upper case,
// ".VRC" added to a name without an extension, then the ".VRL" name.
std::string looked_for(const RunPlan& plan) {
    std::string name = plan.course_arg != 0 ? dos_upper(plan.player_args[plan.course_arg])
                                            : std::string("AUTOEXEC.VRC");
    const size_t slash = name.find_last_of('\\');
    const size_t part = slash != std::string::npos ? slash + 1 : 0;
    if (name.find('.', part) == std::string::npos) name += ".VRC";
    const size_t dot = name.find_last_of('.');
    std::string scrambled = name.substr(0, dot) + ".VRL";
    std::string folder;
    for (const Mount& m : plan.mounts)
        if (m.drive == 'C') folder = m.folder;
    return "looked for " + name + ", then " + scrambled + ", in " + folder;
}

}  // namespace

std::string player_error_line(const RunPlan& plan, std::string_view player_stderr) {
    const std::string course = plan.course_arg != 0 ? plan.course : std::string("AUTOEXEC.VRC");
    std::string line = "vorlane: " + course + ": " + to_utf8(player_stderr);
    if (is_not_found(player_stderr)) line += " (" + looked_for(plan) + ")";
    return line;
}

}  // namespace vorlane
