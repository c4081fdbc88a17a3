// Drives: DOS paths to host paths, through a drive's folder and its overlay.
#include "platform/dos.h"
#include "platform/dos_names.h"
#include "platform/hidden_file.h"
#include "platform/machine.h"

namespace vorlane {

namespace {

// Gives 0 for 'A' or 'a' up to 25 for 'Z', the index into the per-drive arrays. Other characters
// give -1, which has to be tested before indexing.
int drive_index(char drive) {
    char d = dos_upper(drive);
    return (d >= 'A' && d <= 'Z') ? d - 'A' : -1;
}

constexpr int64_t kCopyChunk = 65536;  // bytes a copy moves at a time

// The folder must not be empty, since back() is read. The host root "/" gets no second slash.
std::string join(const std::string& folder, const std::string& name) {
    return folder + (folder.back() == '/' ? "" : "/") + name;
}

// "/a/b" gives "/a", "/a" gives "/" rather than an empty path, and a bare "a" gives ".".
std::string parent_of(const std::string& host) {
    size_t slash = host.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : host.substr(0, slash ? slash : 1);
}

std::string without_slashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

// Mounting again replaces the earlier folder and overlay and puts the drive back at its root. An
// empty host_folder leaves the drive unmounted, because mounted() goes by a non-empty root.
void Dos::mount(char drive, const std::string& host_folder, const std::string& overlay,
                bool announce) {
    int i = drive_index(drive);
    if (i < 0) return;
    roots_[i] = without_slashes(host_folder);
    overlays_[i] = overlay.empty() ? std::string() : without_slashes(overlay);
    announce_[i] = announce && !overlay.empty();
    current_[i].clear();  // listings of host folders stay: mounting changes no file
}

bool Dos::mounted(char drive) const {
    int i = drive_index(drive);
    return i >= 0 && !roots_[i].empty();
}

std::string Dos::mount_point(char drive) const {
    int i = drive_index(drive);
    return i < 0 ? std::string() : roots_[i];
}

std::string Dos::overlay_point(char drive) const {
    int i = drive_index(drive);
    return i < 0 ? std::string() : overlays_[i];
}

bool Dos::has_overlay(char drive) const {
    int i = drive_index(drive);
    return i >= 0 && !overlays_[i].empty();
}

// The listings are dropped even when no notice is due. The flag is cleared at the first notice, so
// a mount announces its overlay once.
void Dos::wrote(char drive) {
    folders_.forget();
    int i = drive_index(drive);
    if (i < 0 || !announce_[i]) return;
    announce_[i] = false;
    m_.host.notice(std::string("drive ") + dos_upper(drive) + ": cannot be written; saves go to " +
                   overlays_[i]);
}

// Joins the drive's current directory and the caller's path into one list of pieces, then folds
// "." and ".." away: from GAMES\VR, "..\b.txt" leaves GAMES and B.TXT. When it returns false, out
// may be half filled.
bool Dos::parse(std::string_view path, DosPath& out, bool wildcards_in_last) const {
    out = DosPath{};
    out.drive = drive_;
    if (path.size() >= 2 && path[1] == ':') {
        out.drive = dos_upper(path[0]);
        path.remove_prefix(2);
    }
    if (!mounted(out.drive)) return false;
    std::string_view rest = path;
    bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
    std::vector<std::string_view> pieces;
    // The pieces are views into base and path, so base has to outlive them.
    std::string base = absolute ? std::string() : current_[out.drive - 'A'];
    auto split = [&pieces](std::string_view s) {
        size_t start = 0;
        for (size_t i = 0; i <= s.size(); ++i) {
            if (i == s.size() || s[i] == '\\' || s[i] == '/') {
                pieces.push_back(s.substr(start, i - start));
                start = i + 1;
            }
        }
    };
    split(base);
    size_t first_own = pieces.size();
    split(rest);
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string_view piece = pieces[i];
        if (piece.empty() || piece == ".") continue;
        if (piece == "..") {
            if (!out.parts.empty()) out.parts.pop_back();  // stops at the drive root
            continue;
        }
        bool last = i + 1 == pieces.size() && i >= first_own;
        std::string name = dos_component(piece, wildcards_in_last && last);
        if (name.empty()) return false;
        out.parts.push_back(name);
    }
    return true;
}

// Compares canonical forms, and accepts a path under either the drive's folder or its overlay. The
// drive is used as an index unchecked, so it must be an upper-case letter.
bool Dos::inside_drive(char drive, const std::string& host) {
    std::string real = files().canonical(host);
    if (real.empty()) {
        // The last component does not exist yet: its folder must be inside.
        real = files().canonical(parent_of(host));
        if (real.empty()) return false;
    }
    for (const std::string& top : {roots_[drive - 'A'], overlays_[drive - 'A']}) {
        if (top.empty()) continue;
        std::string root = files().canonical(top);
        if (root.empty()) continue;
        if (real == root) return true;
        // The slash at the end keeps "/games2/x" from passing as inside "/games".
        std::string prefix = root.back() == '/' ? root : root + "/";
        if (real.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

// Walks the first `count` components through the overlay and the lower folder side by side; a
// count one short of the full length gives the parent folder. A side that lacks a component goes
// empty and stays empty for the rest of the walk.
Dos::Place Dos::locate(const DosPath& p, size_t count) {
    const int d = p.drive - 'A';
    Place at{roots_[d], overlays_[d]};
    HostStat st;
    if (!at.upper.empty() && !(files().stat(at.upper, st) && st.is_directory))
        at.upper.clear();  // not made yet: nothing written so far
    for (size_t i = 0; i < count && at.exists(); ++i) {
        const std::string& want = p.parts[i];
        bool gone = false;
        if (!at.upper.empty()) {
            const FolderListing& l = folders_.listing(files(), at.upper);
            // The overlay's listing is used up before folders_.find() runs, which may replace what
            // l refers to. A mark hides only the lower name; an overlay entry of the same name
            // still counts.
            gone = l.gone.count(want) != 0;
            auto it = l.by_dos.find(want);
            at.upper = it == l.by_dos.end() ? std::string() : join(at.upper, it->second);
        }
        if (!at.lower.empty()) {
            std::string name = gone ? std::string() : folders_.find(files(), at.lower, want);
            at.lower = name.empty() ? std::string() : join(at.lower, name);
        }
    }
    return at;
}

// Gives the host path of an existing entry or, with must_exist false, the path a new one would
// have. It makes no folders: on an overlay drive the parent of a new name must already exist in
// the overlay, otherwise the result is empty.
std::string Dos::resolve(const DosPath& p, bool must_exist) {
    std::string host = locate(p, p.parts.size()).read();
    if (host.empty()) {
        if (must_exist || p.parts.empty()) return std::string();
        Place folder = locate(p, p.parts.size() - 1);
        const std::string& base = has_overlay(p.drive) ? folder.upper : folder.lower;
        if (base.empty()) return std::string();
        host = join(base, p.parts.back());
    }
    return inside_drive(p.drive, host) ? host : std::string();
}

std::string Dos::host_path(std::string_view path, bool must_exist) {
    DosPath p;
    if (!parse(path, p)) return std::string();
    return resolve(p, must_exist);
}

std::string Dos::full_path(std::string_view path) {
    DosPath p;
    if (!parse(path, p)) return std::string();
    std::string out(1, p.drive);
    out += ":";
    for (const std::string& part : p.parts) out += "\\" + part;
    if (p.parts.empty()) out += "\\";
    return out;
}

// On an overlay drive this creates the folders leading to the target, even if the caller then
// writes nothing. `below` receives the lower path also when the overlay already has its own entry.
std::string Dos::write_target(const DosPath& p, std::string* below) {
    if (below) below->clear();
    if (p.parts.empty()) return std::string();
    if (!has_overlay(p.drive)) return resolve(p, false);
    // The overlay's folders on the way, named as below, made where missing.
    const int d = p.drive - 'A';
    std::string upper = overlays_[d];
    // Searching from 1 skips the leading slash: "/p/saves" makes "/p" here and "/p/saves" after
    // the loop.
    for (size_t slash = upper.find('/', 1); slash != std::string::npos;
         slash = upper.find('/', slash + 1))
        files().make_directory(upper.substr(0, slash));
    files().make_directory(upper);
    for (size_t i = 0; i + 1 < p.parts.size(); ++i) {
        Place folder = locate(p, i + 1);
        HostStat st;
        if (!folder.upper.empty()) {
            upper = folder.upper;
        } else if (!folder.lower.empty() && files().stat(folder.lower, st) && st.is_directory) {
            upper = join(upper, folder.lower.substr(folder.lower.find_last_of('/') + 1));
            if (!files().make_directory(upper)) return std::string();
            // A listing kept from before could hide the folder just made from the next locate().
            folders_.forget();
        } else {
            return std::string();
        }
    }
    Place at = locate(p, p.parts.size());
    if (below) *below = at.lower;
    // An entry already in the overlay is reused. Otherwise the name keeps the lower entry's host
    // spelling, so "Save.dat" stays that way for SAVE.DAT, and a wholly new name is written as DOS
    // gave it.
    std::string host;
    if (!at.upper.empty())
        host = at.upper;
    else if (!at.lower.empty())
        host = join(upper, at.lower.substr(at.lower.find_last_of('/') + 1));
    else
        host = join(upper, p.parts.back());
    return inside_drive(p.drive, host) ? host : std::string();
}

bool Dos::mark_gone(const DosPath& p, bool gone) {
    // Without an overlay there are no marks: removing one counts as done, setting one fails.
    if (!has_overlay(p.drive) || p.parts.empty()) return !gone;
    const std::string target = write_target(p);
    if (target.empty()) return false;
    // The mark carries the DOS name, because locate() looks marks up by it.
    const std::string mark = join(parent_of(target), kGonePrefix + p.parts.back());
    HostStat st;
    const bool there = files().stat(mark, st);
    bool ok = true;
    if (gone && !there) {
        std::unique_ptr<HostFile> f = files().open(mark, HostOpen::CreateNew);
        ok = f && f->close();
    } else if (!gone && there) {
        ok = files().remove(mark);
    }
    folders_.forget();
    return ok;
}

std::unique_ptr<HostFile> Dos::new_hidden_file(const std::string& folder, std::string& host) {
    std::unique_ptr<HostFile> f;
    host = make_hidden_file(folder, [&](const std::string& name) {
        f = files().open(name, HostOpen::CreateNew);
        HostStat st;
        return f ? HiddenTry::Made : files().stat(name, st) ? HiddenTry::Taken : HiddenTry::Failed;
    });
    if (host.empty()) f.reset();
    return f;
}

// The copy is built under a hidden name in the target's own folder and renamed at the end, so `to`
// does not appear half written.
bool Dos::copy_up(const std::string& from, const std::string& to) {
    std::unique_ptr<HostFile> in = files().open(from, HostOpen::Read);
    std::string temp;
    std::unique_ptr<HostFile> out = in ? new_hidden_file(parent_of(to), temp) : nullptr;
    if (!out) return false;
    std::vector<uint8_t> chunk(kCopyChunk);
    bool ok = true;
    for (;;) {
        int64_t n = in->read(chunk.data(), kCopyChunk);
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (out->write(chunk.data(), n) != n) {
            ok = false;
            break;
        }
    }
    // `ok` stands last so that sync and close are attempted after a failed copy too.
    ok = out->sync() && out->close() && ok;
    if (!ok || !files().rename(temp, to)) {
        files().remove(temp);
        return false;
    }
    files().sync_folder(parent_of(to));
    return true;
}

}  // namespace vorlane
