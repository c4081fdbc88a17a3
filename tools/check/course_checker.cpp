/*
 * Loads a course into an emulated PC the way the player would and walks its lines for findings.
 * One Rig of machine, player and file access serves all checks of a Checker, so check() sets
 * drives and shell paths afresh each time and loads over the course before. On its way from host
 * path through stamp test, loader and upgrade to walk_course(), each refusal puts its reason in
 * `unreadable` and returns before `readable` is set. Paths into archives can first be expanded
 * into single courses by courses_in().
 */
#include "course_checker.h"

#include <sys/stat.h>

#include <cstdio>
#include <algorithm>
#include <map>
#include <unordered_map>

#include "course/stamp_recovery.h"
#include "course/upgrade.h"
#include "course_walk.h"
#include "frontend/file_stamp.h"
#include "frontend/archive_files.h"
#include "frontend/posix_files.h"
#include "frontend/virtual_host.h"
#include "platform/dos_names.h"
#include "platform/machine.h"
#include "player/buffers.h"
#include "player/player.h"
#include "script/loader.h"

namespace vorlane::check {
namespace {

// Nothing changes on disk while courses are checked, so folder listings and resolved
// paths are asked of the host once: a shelf of courses in one folder is listed once,
// not once for every name looked up.
class CachedFiles : public ArchiveFiles {
public:
    using ArchiveFiles::ArchiveFiles;
    bool list(const std::string& folder, std::vector<std::string>& names) override {
        auto it = lists_.find(folder);
        if (it == lists_.end()) {
            std::vector<std::string> found;
            // A failed listing is kept with its result too, so a missing folder is also asked for
            // only once.
            bool ok = ArchiveFiles::list(folder, found);
            it = lists_.emplace(folder, std::make_pair(ok, std::move(found))).first;
        }
        names = it->second.second;
        return it->second.first;
    }
    std::string canonical(const std::string& path) override {
        auto it = canonical_.find(path);
        if (it == canonical_.end())
            it = canonical_.emplace(path, ArchiveFiles::canonical(path)).first;
        return it->second;
    }

private:
    std::unordered_map<std::string, std::pair<bool, std::vector<std::string>>> lists_;
    std::unordered_map<std::string, std::string> canonical_;
};

MachineConfig quiet_machine() {
    MachineConfig c;
    c.start_epoch_seconds = 0;  // no clock is read; the date does not matter
    return c;
}

// The course files below a folder of an archive, by name, folders after files.
void archived_courses(HostFiles& files, const std::string& folder, const std::string& shown,
                      int depth, std::vector<std::string>& out) {
    std::vector<std::string> names;
    // The depth limit ends the recursion however far folders nest. A folder that cannot be listed
    // adds nothing.
    if (depth > 32 || !files.list(folder, names)) return;
    // Sorting makes the order of the reports independent of the order in the archive.
    std::sort(names.begin(), names.end());
    std::vector<std::string> folders;
    for (const std::string& n : names) {
        HostStat st;
        if (!files.stat(folder + "/" + n, st)) continue;
        const std::string dos = dos_name_of_host(n);
        // The DOS form of the name decides, so a name without one is left out. More than four
        // characters means that something stands before the extension: "A.VRC" has five and
        // passes, a bare ".VRC" does not.
        const std::string ext = dos.size() > 4 ? dos.substr(dos.size() - 4) : std::string();
        if (st.is_directory)
            folders.push_back(n);
        else if (ext == ".VRC" || ext == ".VRL")
            out.push_back(shown + "/" + n);
    }
    // Two paths go down side by side: `folder` to look files up, `shown` to name them as the user
    // gave them.
    for (const std::string& f : folders)
        archived_courses(files, folder + "/" + f, shown + "/" + f, depth + 1, out);
}

}  // namespace

// Each member from files to player is built on the one before it, so their order must stay.
// `found` outlives a single check and is shared by all courses.
struct Checker::Rig {
    PosixFiles posix;
    CachedFiles files{posix};
    VirtualHost host{files};
    Machine machine{quiet_machine(), host};
    Player player{machine};
    LineChecks::FileCache found;
};

Checker::Checker(const CheckOptions& options) : rig_(std::make_unique<Rig>()), options_(options) {
    // The buffers are allocated once, ahead of any load, and reused for every course.
    Player& p = rig_->player;
    allocate_course_buffer(p);
    allocate_font_arena(p);
    allocate_scratch_buffer(p);
}

// Defined here because unique_ptr can only destroy a Rig where the type is complete; the header
// merely declares it.
Checker::~Checker() = default;

std::vector<std::string> Checker::courses_in(const std::string& given) {
    std::string path, error;
    HostStat st;
    // Whatever is not a folder inside an archive comes back unchanged, even a path that cannot be
    // opened, so that check() can report the reason.
    if (!rig_->files.open_path(given, path, error) || !rig_->files.in_archive(path) ||
        !rig_->files.stat(path, st) || !st.is_directory)
        return {given};
    std::vector<std::string> out;
    archived_courses(rig_->files, path, given, 0, out);
    return out;
}

std::vector<std::string> Checker::notices() {
    return rig_->files.take_notices();
}

CourseReport Checker::check(const std::string& given) {
    CourseReport r;
    r.file = given;
    Player& p = rig_->player;
    Dos& dos = rig_->machine.dos;

    // A course in a zip or a CD image has the archive's canonical path in front.
    std::string host_file, error;
    if (!rig_->files.open_path(given, host_file, error)) {
        r.unreadable = "cannot be opened: " + error;
        return r;
    }
    size_t slash = host_file.find_last_of('/');
    // Splits off the folder that becomes drive C:. For "/A.VRC" the slash is at 0 and a length of
    // 0 would give an empty folder, so one character is kept: "/". A bare "A.VRC" gives ".".
    std::string folder = slash == std::string::npos ? "." : host_file.substr(0, slash ? slash : 1);
    std::string host_name = slash == std::string::npos ? host_file : host_file.substr(slash + 1);
    HostStat st;
    if (!rig_->files.stat(host_file, st) || st.is_directory || st.is_special) {
        r.unreadable = st.is_directory ? "is a folder, not a course" : "cannot be opened";
        return r;
    }
    std::vector<uint8_t> bytes;
    HostStat opened;
    if (!read_whole_file(rig_->files, host_file, bytes, opened)) {
        r.unreadable = "cannot be opened";
        return r;
    }
    // The file's modification time in DOS form is the key that the stamp test below tries on a
    // scrambled course.
    const DosDateTime stamp_now = dos_stamp(opened.modified);
    DosStamp stamp;
    stamp.date = stamp_now.date;
    stamp.time = stamp_now.time;
    std::string dos_name = dos_name_of_host(host_name);
    if (dos_name.empty()) {
        r.unreadable = "'" + host_name + "' is no DOS name (8.3), so the player cannot open it";
        return r;
    }
    // Mounted again for each course, since C: follows the course's folder. The further drives come
    // after C: and Z:.
    dos.mount('C', folder);
    dos.mount('Z', options_.home);
    for (const auto& [drive, where] : options_.mounts) {
        std::string mounted;
        rig_->files.open_path(where, mounted, error);
        dos.mount(drive, mounted);
    }
    dos.set_current_drive('C');

    ShellState& s = p.shell;
    s.program_path = "Z:\\VORLANE.EXE";
    s.start_dir = "C:\\";
    s.course_mask = "C:\\*.VRC";
    s.picture_mask = "C:\\*.PCX";
    // From here on the course goes by its DOS name on the emulated drive, not by its host path.
    s.course_path = "C:\\" + dos_name;
    s.use_course_mode = false;
    p.shell.course_dir = s.start_dir;
    p.shell.font_dir = "Z:\\VRFONTS\\";

    // A ".VRL" whose stamp does not fit is told as vorlane-stamp tells it.
    const uint32_t room = CourseText::kCapacity - 2;
    if (has_scrambled_extension(dos_name) && uint64_t(st.size) <= room) {
        std::vector<DosStamp> found;
        const StampFit fit = stamp_fit(bytes, stamp, &found);
        if (fit == StampFit::DoesNotFit || fit == StampFit::Garbled) {
            // Set by hand because this path returns before the loader, which otherwise fills it
            // in.
            r.scrambled = true;
            r.unreadable = fit == StampFit::DoesNotFit
                               ? "its time stamp does not fit (descrambled, it does not begin "
                                 "with '@'); vorlane-stamp can recover the stamp"
                               : "its time stamp does not fit (the player reads it, but not as "
                                 "a whole course); vorlane-stamp can recover the stamp";
            return r;
        }
    }
    if (load_course_file(p, s.course_path, r.scrambled) < 0) {
        // The loader refuses without a reason; the file itself tells which.
        const bool at_sign = !bytes.empty() && bytes[0] == '@';
        // Size is blamed only when the file otherwise looks like a course, scrambled or starting
        // with '@'. A big picture is told that it is no course, not that it is too large.
        if (uint64_t(st.size) > room && (r.scrambled || at_sign))
            r.unreadable = "too large for the course buffer (" + std::to_string(st.size) +
                           " bytes, at most " + std::to_string(room) + ")";
        else
            r.unreadable = "not a course: it does not begin with '@'";
        return r;
    }
    std::string version_line = p.course.text_from(0);
    // Takes up to four characters from index 3, so "abc1234x" would give "1234"; a line of three
    // or fewer gives nothing. It is read before the upgrade changes the buffer.
    r.version = version_line.size() > 3 ? version_line.substr(3, 4) : "";
    // Negative means the rewritten text did not fit, 1 that lines were rewritten.
    int upgraded = upgrade_course(p.course);
    if (upgraded < 0) {
        r.unreadable = "its old assignment lines, rewritten, would not fit the course buffer";
        return r;
    }
    r.upgraded = upgraded == 1;
    version_step(p);
    r.readable = true;
    // May load other courses over this one, so nothing after it can rely on the course buffer.
    walk_course(p, r, rig_->found, options_.texts);
    return r;
}

}  // namespace vorlane::check
