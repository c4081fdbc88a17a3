#include "frontend/player_errors.h"

#include <vector>

#include "course/stamp_recovery.h"
#include "frontend/course_names.h"
#include "frontend/file_stamp.h"
#include "frontend/posix_files.h"
#include "platform/cp437.h"
#include "platform/dos_names.h"
#include "player/messages.h"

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

// The host file of a DOS path relative to a folder, matched as the player's DOS
// matches names; empty when there is none.
std::string host_file(const std::string& folder, const std::string& dos_path) {
    std::string host = folder;
    size_t at = 0;
    while (at <= dos_path.size()) {
        size_t end = dos_path.find('\\', at);
        if (end == std::string::npos) end = dos_path.size();
        const std::string want = dos_path.substr(at, end - at);
        std::vector<std::string> names;
        std::string found;
        if (!want.empty() && PosixFiles().list(host, names))
            for (const std::string& n : names)
                if (dos_name_of_host(n) == want) found = n;
        if (found.empty()) return std::string();
        host += "/" + found;
        at = end + 1;
    }
    return host;
}

// A scrambled course that is there but keyed by another stamp than its file now has
// (a copy lost the time stamp) looks missing to the player; it can be recovered.
std::string lost_stamp(const std::string& folder, const std::string& scrambled) {
    const std::string host = host_file(folder, scrambled);
    DosStamp stamp;
    if (host.empty() || !read_file_stamp(host, stamp)) return std::string();
    std::string head, why;
    if (!read_regular_file(host, head, why, 1) || head.empty()) return std::string();
    const std::vector<uint8_t> first(1, uint8_t(head[0]));
    const size_t slash = scrambled.find_last_of('\\');
    const std::string name = scrambled.substr(slash == std::string::npos ? 0 : slash + 1);
    switch (stamp_fit(first, stamp)) {
        case StampFit::Plain:
            return "; " + name + " is there as plain text: named with its extension, it plays";
        case StampFit::DoesNotFit:
            return "; " + name +
                   " is there, but its time stamp does not fit: vorlane-stamp can recover it";
        default:
            return std::string();
    }
}

// A host file of the name given that DOS cannot see (a long name, which DOS cuts to
// 8.3 and then looks for).
std::string no_dos_name(const std::string& folder, const RunPlan& plan) {
    if (plan.course_arg == 0) return std::string();
    const std::string given = plan.player_args[plan.course_arg];
    if (given.find('\\') != std::string::npos || !dos_name_of_host(given).empty())
        return std::string();
    std::vector<std::string> names;
    if (!PosixFiles().list(folder, names)) return std::string();
    for (const std::string& n : names)
        if (dos_upper(n) == dos_upper(given) || dos_upper(n) == dos_upper(given) + ".VRC")
            return "; " + n + " is there, but it is no DOS name (8.3), so the player cannot see it";
    return std::string();
}

// The names the player tries, as its start-up and loader form them: upper case,
// ".VRC" added to a name without an extension, each part cut to 8.3 as DOS does,
// then the ".VRL" name.
std::string looked_for(const RunPlan& plan) {
    std::string name = plan.course_arg != 0 ? course_dos_name(plan.player_args[plan.course_arg])
                                            : std::string("AUTOEXEC.VRC");
    const size_t dot = name.find_last_of('.');
    std::string scrambled = name.substr(0, dot) + ".VRL";
    std::string folder;
    for (const Mount& m : plan.mounts)
        if (m.drive == 'C') folder = m.folder;
    const std::string then = scrambled == name ? std::string() : ", then " + scrambled;
    return "looked for " + name + then + ", in " + folder + lost_stamp(folder, scrambled) +
           no_dos_name(folder, plan);
}

}  // namespace

std::string player_error_line(const RunPlan& plan, std::string_view player_stderr) {
    const std::string course = plan.course_arg != 0 ? plan.course : std::string("AUTOEXEC.VRC");
    std::string line = "vorlane: " + course + ": " + to_utf8(player_stderr);
    if (is_not_found(player_stderr)) line += " (" + looked_for(plan) + ")";
    return line;
}

}  // namespace vorlane
