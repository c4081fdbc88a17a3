/*
 * Turns the command-line options into a plan of drives and player arguments, then runs it.
 * plan_run walks the player's words to find the folder for C: and the course, adds C: and Z:, lets
 * the mounts from the options replace them, checks that the folders exist, and last picks where
 * writes go. play takes that plan as it stands and checks no folder itself, so it needs one for
 * which plan_run returned true. It mounts the drives before it builds the Player, and turns the
 * player's exit into a number.
 */
#include "frontend/runner.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frontend/course_list.h"
#include "frontend/course_names.h"
#include "frontend/save_folders.h"
#include "frontend/text_font.h"
#include "platform/dos_names.h"
#include "platform/host_files.h"
#include "platform/machine.h"
#include "player/player.h"
#include "startup/startup.h"

namespace vorlane {

namespace {

bool is_folder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string current_folder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string real_path(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

// Where each drive's writes go. --save-dir takes drive C:'s, and those of other
// drives that cannot be written (in a hidden folder of it each); without it, a drive
// that cannot be written gets a save folder of its own, said at its first write.
bool plan_overlays(const HostOptions& o, RunPlan& plan, std::string& error) {
    std::string saves = o.save_dir;
    if (!saves.empty()) {
        struct stat st {};
        // A path that does not exist yet passes; only something there that is not a folder is
        // refused.
        if (::stat(saves.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
            error = "vorlane: --save-dir " + saves + " is not a folder";
            return false;
        }
        // A relative path is tied to the current folder now: "s" given in /home/a becomes
        // /home/a/s.
        if (saves[0] != '/') saves = current_folder() + "/" + saves;
    }
    const std::string root = save_root(env("XDG_DATA_HOME"), env("HOME"));
    for (Mount& m : plan.mounts) {
        if (m.drive == 'Z') continue;
        if (m.drive == 'C' && !saves.empty()) {
            m.overlay = saves;
        } else if (!folder_writable(m.folder)) {
            if (!saves.empty()) {
                // The letter keeps the drives apart inside one folder: L: with --save-dir /s
                // writes to /s/.vorlane-drive-L.
                m.overlay = saves + "/.vorlane-drive-" + m.drive;
            } else if (!root.empty()) {
                // The resolved path is hashed, so a folder reached through a symbolic link shares
                // its saves with the same folder named directly.
                m.overlay = course_save_folder(root, real_path(m.folder));
                m.announce = true;
            }
        }
    }
    return true;
}

}  // namespace

std::string default_home() {
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::string();
    // readlink writes no terminating zero, so the length comes from n. /opt/v/bin/vorlane is cut
    // to /opt/v/bin, then to /opt/v, and gives /opt/v/share/vorlane.
    std::string exe(buffer, size_t(n));
    std::string bin = exe.substr(0, exe.find_last_of('/'));
    std::string prefix = bin.substr(0, bin.find_last_of('/'));
    return prefix + "/share/vorlane";
}

namespace {

// A host folder named where the course belongs; a course of that name beside it
// (KURS.VRC for "kurs") is still the course, as it always was.
bool names_folder(const std::string& arg) {
    if (arg.empty() || !is_folder(arg)) return false;
    if (arg.back() == '/') return true;
    const size_t slash = arg.find_last_of('/');
    const std::string parent = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : arg.substr(0, slash);
    return course_file_in(parent, arg.substr(slash == std::string::npos ? 0 : slash + 1))
        .empty();
}

bool is_mode_option(const std::string& arg) {
    static const char* const kModes[] = {"VGA", "EGA", "CGA", "HGC", "TXT"};
    // The first character is skipped unseen, so the caller must have found the '-' already;
    // substr(1) would throw on an empty string.
    const std::string name = dos_upper(std::string_view(arg).substr(1));
    for (const char* m : kModes)
        if (name == m) return true;
    return false;
}

}  // namespace

bool plan_run(const HostOptions& o, RunPlan& plan, std::string& error, HostFiles* files) {
    plan = RunPlan{};
    std::vector<std::string> args = o.player_args;
    std::string drive_c = current_folder();
    bool explicit_c = false;
    // Settled before the walk, because a host path found there conflicts with a C: mount wherever
    // the mount stood.
    for (const Mount& m : o.mounts) explicit_c = explicit_c || m.drive == 'C';

    // The player's options come first; the course is the first argument after them,
    // and what follows it is not read.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string& a = args[i];
        if (plan.course_arg != 0) {
            plan.warnings.push_back("vorlane: '" + a + "' after the course " + plan.course +
                                    " is ignored (one course a run; -MODE before it)");
            continue;
        }
        if (!a.empty() && a[0] == '-') {
            if (!is_mode_option(a))
                plan.warnings.push_back("vorlane: '" + a +
                                        "' names no video mode (-vga, -ega, -cga, -hgc, -txt): "
                                        "the best mode of the adapter is used");
            continue;
        }
        // Only one folder is taken; once plan.folder is set, the next word that is no option is
        // the course.
        const bool folder = plan.folder.empty() && names_folder(a);
        // For a folder, a.size() merely stands for "has a host path", so that the C: conflict
        // below also catches a name without a slash.
        size_t slash = folder ? a.size() : a.find_last_of('/');
        if (slash != std::string::npos && explicit_c) {
            error = "vorlane: a course given as a host path and --mount C= both name drive C:";
            return false;
        }
        if (folder) {
            plan.folder = a;
            drive_c = a;
            while (drive_c.size() > 1 && drive_c.back() == '/') drive_c.pop_back();
            // The next word moves into slot i, so i steps back to meet it. At i = 0 it wraps round
            // and the loop's ++i brings it back to 0. The reference a must not be used after this.
            args.erase(args.begin() + long(i--));
            continue;
        }
        plan.course = a;
        // One more than the index in args, because the program name goes in front later. For "-vga
        // kurs/A.VRC", i is 1 and course_arg 2; C: becomes kurs and the player gets A.VRC, while
        // plan.course keeps the typed path.
        plan.course_arg = i + 1;
        if (slash != std::string::npos) {
            drive_c = slash == 0 ? std::string("/") : a.substr(0, slash);
            a = a.substr(slash + 1);
        }
    }
    // A name no DOS can open would only be "not found" after the title screen.
    if (plan.course_arg != 0 && !args[plan.course_arg - 1].empty() &&
        course_dos_name(args[plan.course_arg - 1]).empty()) {
        error = no_dos_name_error(plan.course, drive_c);
        plan.error_code = kExitNoCourse;
        return false;
    }
    std::string home = o.home.empty() ? default_home() : o.home;
    plan.mounts.push_back(Mount{'C', drive_c, {}, false});
    plan.mounts.push_back(Mount{'Z', home, {}, false});
    // A mount of a letter already in the list replaces only its folder, so each drive stays in the
    // plan once and the last mount of a letter wins.
    for (const Mount& m : o.mounts) {
        bool replaced = false;
        for (Mount& have : plan.mounts)
            if (have.drive == m.drive) have.folder = m.folder, replaced = true;
        if (!replaced) plan.mounts.push_back(m);
    }
    for (const Mount& m : plan.mounts) {
        HostStat st;
        // This comes before plan_overlays, so a missing folder is an error and not taken for one
        // that cannot be written.
        if (files ? !(files->stat(m.folder, st) && st.is_directory) : !is_folder(m.folder)) {
            error = std::string("vorlane: no folder '") + m.folder + "' for drive " + m.drive + ":";
            return false;
        }
    }
    plan.player_args.push_back(kProgramName);
    plan.player_args.insert(plan.player_args.end(), args.begin(), args.end());
    return plan_overlays(o, plan, error);
}

int play(Machine& m, const RunPlan& plan, RunObserver* observer) {
    for (const Mount& mount : plan.mounts) {
        m.dos.mount(mount.drive, mount.folder, mount.overlay, mount.announce);
        if (mount.drive == 'Z') load_text_font(m, mount.folder);  // blank glyphs without
    }
    m.dos.set_current_drive('C');
    Player p(m);
    p.observer = observer;
    try {
        // The player can end by a PlayerExit thrown from any depth, which carries the code; a
        // plain return counts as 0.
        player_main(p, plan.player_args);
    } catch (const PlayerExit& e) {
        return e.code;
    }
    return 0;
}

}  // namespace vorlane
