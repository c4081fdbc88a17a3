/*
 * Takes DOS paths apart and builds new ones from the program's path, the current directory and
 * PATH. file_part marks where the file name begins, and the program lookup uses it to tell a bare
 * name from one with a drive or directory.
 */
#include "player/paths.h"

#include "platform/dos_names.h"
#include "player/player.h"

namespace vorlane {

size_t file_part(std::string_view path) {
    // The colon counts only without a backslash: "C:\A\B.EXE" gives 5, "C:B.EXE" gives 2.
    size_t slash = path.find_last_of('\\');
    if (slash != std::string_view::npos) return slash + 1;
    size_t colon = path.find(':');
    return colon == std::string_view::npos ? 0 : colon + 1;
}

std::string program_dir_file(const Player& p, std::string_view name) {
    const std::string& prog = p.shell.program_path;
    return dos_upper(prog.substr(0, file_part(prog)) + std::string(name));
}

std::string current_dir(Player& p) {
    Dos& dos = p.m.dos;
    std::string dir = std::string(1, dos.current_drive()) + ":" + dos.current_directory();
    if (dir.size() > kMaxPath) dir.resize(kMaxPath);
    // The drive letter and colon are always there, so back() never meets an empty string.
    if (dir.back() != '\\') dir += '\\';
    return dos_upper(dir);
}

std::string find_program_path(Player& p, std::string_view argument) {
    Dos& dos = p.m.dos;
    std::string name = dos_upper(argument);
    size_t part = file_part(name);
    // Searching from the file part keeps a dot in a directory name from passing as an extension.
    if (name.find('.', part) == std::string::npos) name += ".EXE";
    if (part > 0) {
        std::string full = dos.full_path(name);
        // A path that is too long counts as not found.
        return full.size() <= kMaxPath ? full : std::string();
    }
    std::string here = current_dir(p) + name;
    if (!dos.host_path(here).empty()) return here;
    std::string path = dos.getenv("PATH");
    size_t start = 0;
    // The last entry sets start to one past the size, which ends the loop; empty entries are
    // skipped.
    while (start <= path.size()) {
        size_t end = path.find(';', start);
        if (end == std::string::npos) end = path.size();
        std::string dir = path.substr(start, end - start);
        if (!dir.empty()) {
            if (dir.back() != '\\') dir += '\\';
            std::string full = dos.full_path(dir + name);
            if (!full.empty() && full.size() <= kMaxPath && !dos.host_path(full).empty())
                return full;
        }
        start = end + 1;
    }
    return std::string();
}

}  // namespace vorlane
