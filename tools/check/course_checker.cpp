#include "course_checker.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <unordered_map>

#include "course/stamp_recovery.h"
#include "course/upgrade.h"
#include "course_walk.h"
#include "frontend/file_stamp.h"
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
class CachedFiles : public PosixFiles {
public:
    bool list(const std::string& folder, std::vector<std::string>& names) override {
        auto it = lists_.find(folder);
        if (it == lists_.end()) {
            std::vector<std::string> found;
            bool ok = PosixFiles::list(folder, found);
            it = lists_.emplace(folder, std::make_pair(ok, std::move(found))).first;
        }
        names = it->second.second;
        return it->second.first;
    }
    std::string canonical(const std::string& path) override {
        auto it = canonical_.find(path);
        if (it == canonical_.end())
            it = canonical_.emplace(path, PosixFiles::canonical(path)).first;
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

std::vector<uint8_t> file_bytes(const std::string& host_file) {
    std::string bytes, why;
    read_regular_file(host_file, bytes, why);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

DosStamp file_stamp(const std::string& host_file) {
    DosStamp stamp;
    read_file_stamp(host_file, stamp);
    return stamp;
}

}  // namespace

struct Checker::Rig {
    CachedFiles files;
    VirtualHost host{files};
    Machine machine{quiet_machine(), host};
    Player player{machine};
    LineChecks::FileCache found;
};

Checker::Checker(const CheckOptions& options) : rig_(std::make_unique<Rig>()), options_(options) {
    Player& p = rig_->player;
    allocate_course_buffer(p);
    allocate_font_arena(p);
    allocate_scratch_buffer(p);
}

Checker::~Checker() = default;

CourseReport Checker::check(const std::string& host_file) {
    CourseReport r;
    r.file = host_file;
    Player& p = rig_->player;
    Dos& dos = rig_->machine.dos;

    size_t slash = host_file.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : host_file.substr(0, slash ? slash : 1);
    std::string host_name = slash == std::string::npos ? host_file : host_file.substr(slash + 1);
    struct stat st {};
    if (::stat(host_file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        r.unreadable = S_ISDIR(st.st_mode) ? "is a folder, not a course" : "cannot be opened";
        return r;
    }
    std::string dos_name = dos_name_of_host(host_name);
    if (dos_name.empty()) {
        r.unreadable = "'" + host_name + "' is no DOS name (8.3), so the player cannot open it";
        return r;
    }
    dos.mount('C', folder);
    dos.mount('Z', options_.home);
    for (const auto& [drive, where] : options_.mounts) dos.mount(drive, where);
    dos.set_current_drive('C');

    ShellState& s = p.shell;
    s.program_path = "Z:\\VORLANE.EXE";
    s.start_dir = "C:\\";
    s.course_mask = "C:\\*.VRC";
    s.picture_mask = "C:\\*.PCX";
    s.course_path = "C:\\" + dos_name;
    s.use_course_mode = false;
    p.shell.course_dir = s.start_dir;
    p.shell.font_dir = "Z:\\VRFONTS\\";

    // A ".VRL" whose stamp does not fit is told as vorlane-stamp tells it.
    const uint32_t room = CourseText::kCapacity - 2;
    if (has_scrambled_extension(dos_name) && uint64_t(st.st_size) <= room) {
        std::vector<DosStamp> found;
        const StampFit fit = stamp_fit(file_bytes(host_file), file_stamp(host_file), &found);
        if (fit == StampFit::DoesNotFit || fit == StampFit::Garbled) {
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
        bool at_sign = false;
        std::string head, why;
        if (read_regular_file(host_file, head, why, 1)) at_sign = head == "@";
        if (uint64_t(st.st_size) > room && (r.scrambled || at_sign))
            r.unreadable = "too large for the course buffer (" + std::to_string(st.st_size) +
                           " bytes, at most " + std::to_string(room) + ")";
        else
            r.unreadable = "not a course: it does not begin with '@'";
        return r;
    }
    std::string version_line = p.course.text_from(0);
    r.version = version_line.size() > 3 ? version_line.substr(3, 4) : "";
    int upgraded = upgrade_course(p.course);
    if (upgraded < 0) {
        r.unreadable = "its old assignment lines, rewritten, would not fit the course buffer";
        return r;
    }
    r.upgraded = upgraded == 1;
    version_step(p);
    r.readable = true;
    walk_course(p, r, rig_->found, options_.texts);
    return r;
}

}  // namespace vorlane::check
