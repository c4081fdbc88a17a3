/*
 * DOS paths are parsed, resolved through one or two folder layers and handed to the host's file
 * calls, while open files sit in a table that the handle methods look up. Where a drive has an
 * overlay, write_target directs changes there; wrote then makes cached listings stale, and
 * mark_gone sets or clears the marks that hide names. find_first collects a whole result list for
 * find_next, so a new search replaces the one before. Date and time are start_seconds_, set by
 * power_on, plus the machine clock.
 */
#include "platform/dos.h"

#include <algorithm>

#include "platform/dos_names.h"
#include "platform/machine.h"

namespace vorlane {

// ---- civil time ---------------------------------------------------------------

int64_t days_from_civil(int year, int month, int day) {
    // The proleptic Gregorian calendar, counted in eras of 400 years.
    int64_t y = int64_t(year) - (month <= 2);
    // Rounds down for negative years too: y = -1 gives era -1, so that yoe is 399 and never
    // negative.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // The year is counted from 1 March, which puts the leap day last and keeps month lengths
    // regular: 1 March is day 0, 1 January day 306.
    int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the days in 400 years, 719468 the days from 0000-03-01 to 1970-01-01. For
    // 1970-01-01 itself era is 4 and doe 135080, which gives 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civil_from_days(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last day of an era, doe 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and so year 399; without the corrections it would come out as
    // 400.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 0-9 are March to December and 10-11 are January and
    // February, which belong to the next civil year; the line below adds that 1.
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

int64_t civil_seconds(const CivilTime& t) {
    return days_from_civil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 +
           t.second;
}

CivilTime civil_from_seconds(int64_t s) {
    // Rounds down, so that the rest stays within 0-86399: s = -1 gives day -1 and rest 86399,
    // which is 23:59:59 on 1969-12-31.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rest = s - days * 86400;
    CivilTime t;
    civil_from_days(days, t.year, t.month, t.day);
    t.hour = int(rest / 3600);
    t.minute = int(rest / 60 % 60);
    t.second = int(rest % 60);
    return t;
}

DosDateTime dos_stamp(const CivilTime& t) {
    CivilTime c = t;
    if (c.year < 1980) c = CivilTime{};
    // The year field has 7 bits, so 1980 + 127 = 2107 is the last year that fits; a later one
    // would overflow the 16-bit date.
    if (c.year > 2107) c = CivilTime{2107, 12, 31, 23, 59, 58};
    DosDateTime out;
    out.date = uint16_t((c.year - 1980) << 9 | c.month << 5 | c.day);
    // Five bits are left for the seconds, so they are stored in steps of two: 59 is kept as 29 and
    // reads back as 58.
    out.time = uint16_t(c.hour << 11 | c.minute << 5 | c.second / 2);
    return out;
}

Dos::Dos(Machine& m) : m_(m) {}

HostFiles& Dos::files() {
    return m_.host.files();
}

void Dos::power_on() {
    env_.clear();
    setenv("COMSPEC", "Z:\\COMMAND.COM");
    setenv("PATH", "Z:\\");
    int64_t start = m_.config.start_epoch_seconds;
    // A negative configured start means none was given; the host's own time is taken then.
    set_start_time(start >= 0 ? start : civil_seconds(files().now()));
}

namespace {
int drive_index(char drive) {
    char d = dos_upper(drive);
    return (d >= 'A' && d <= 'Z') ? d - 'A' : -1;
}

std::string parent_of(const std::string& host) {
    size_t slash = host.find_last_of('/');
    // For a file directly under the root the slash is at 0; keeping one character gives "/" and
    // not an empty path.
    return slash == std::string::npos ? std::string(".") : host.substr(0, slash ? slash : 1);
}
}  // namespace

// ---- files --------------------------------------------------------------------

HostFile* Dos::file(int handle) {
    int i = handle - kFirstHandle;
    if (i < 0 || size_t(i) >= handles_.size()) return nullptr;
    return handles_[i].get();
}

// Puts an open file into the first free slot, so handle numbers are reused, and owns it from then
// on. Slots are never removed, since a handle is its slot number plus kFirstHandle; with 15 slots
// the handles run from 5 to 19. A null file or a full table gives -1.
int Dos::take_handle(std::unique_ptr<HostFile> f) {
    if (!f) return -1;
    for (size_t i = 0; i < handles_.size(); ++i) {
        if (!handles_[i]) {
            handles_[i] = std::move(f);
            return int(i) + kFirstHandle;
        }
    }
    if (handles_.size() >= size_t(kMaxOpenFiles)) {
        f->close();
        return -1;
    }
    handles_.push_back(std::move(f));
    return int(handles_.size()) - 1 + kFirstHandle;
}

int Dos::open_files() const {
    int n = 0;
    for (const auto& h : handles_) n += h != nullptr;
    return n;
}

// The file must exist already, and folders and special files are refused. Reading takes the layer
// that resolve found; a writing mode on a drive with an overlay switches to the overlay's path
// before the host file is opened.
int Dos::open(std::string_view path, OpenMode mode) {
    DosPath p;
    if (!parse(path, p)) return -1;
    std::string host = resolve(p, true);
    HostStat st;
    if (host.empty() || !files().stat(host, st) || st.is_directory || st.is_special) return -1;
    if (mode != OpenMode::Read && has_overlay(p.drive)) {
        // Written in the overlay only: a file from below is copied up first.
        std::string below;
        const std::string upper = write_target(p, &below);
        if (upper.empty()) return -1;
        // The paths differ when the file was found in the folder below; an overlay file is already
        // the one to write.
        if (upper != host && !copy_up(host, upper)) return -1;
        host = upper;
        wrote(p.drive);
    }
    HostOpen how = mode == OpenMode::Read    ? HostOpen::Read
                   : mode == OpenMode::Write ? HostOpen::Write
                                             : HostOpen::ReadWrite;
    return take_handle(files().open(host, how));
}

int Dos::create_file(std::string_view path, bool only_new) {
    DosPath p;
    if (!parse(path, p)) return -1;
    HostStat st;
    const std::string now = resolve(p, true);
    // An existing name stops create_new, while create may replace it if it is a plain file. The
    // check uses the merged view of both layers, so a file in the folder below counts as existing
    // too.
    if (!now.empty() && (only_new || !files().stat(now, st) || st.is_directory || st.is_special))
        return -1;
    const std::string host = write_target(p);
    if (host.empty()) return -1;
    std::unique_ptr<HostFile> f =
        files().open(host, only_new && now.empty() ? HostOpen::CreateNew : HostOpen::Create);
    if (!f) return -1;
    wrote(p.drive);
    // A mark left by an earlier deletion has to go, because find_first skips marked names even
    // when the overlay itself holds the file.
    mark_gone(p, false);
    return take_handle(std::move(f));
}

int Dos::create(std::string_view path) {
    return create_file(path, false);
}

int Dos::create_new(std::string_view path) {
    return create_file(path, true);
}

int Dos::read(int handle, uint8_t* buffer, int count) {
    HostFile* f = file(handle);
    if (!f || count < 0 || (count > 0 && !buffer)) return -1;
    return int(f->read(buffer, count));
}

int Dos::write(int handle, const uint8_t* buffer, int count) {
    HostFile* f = file(handle);
    if (!f || count < 0 || (count > 0 && !buffer)) return -1;
    // A count of 0 is DOS's way to cut the file off at the current position, not an empty write.
    if (count == 0) return f->truncate_here() ? 0 : -1;
    return int(f->write(buffer, count));
}

bool Dos::close(int handle) {
    HostFile* f = file(handle);
    if (!f) return false;
    bool ok = f->close();
    // The slot is freed even when the host reports a failed close, so the handle is invalid
    // afterwards in either case.
    handles_[handle - kFirstHandle].reset();
    return ok;
}

int32_t Dos::seek(int handle, int32_t offset, int whence) {
    HostFile* f = file(handle);
    if (!f || whence < 0 || whence > 2) return -1;
    int64_t at = f->seek(offset, whence);
    return at < 0 || at > INT32_MAX ? -1 : int32_t(at);
}

int32_t Dos::length(int handle) {
    HostFile* f = file(handle);
    if (!f) return -1;
    // The length is found by seeking to the end; the old position is put back so that the next
    // read or write goes on where it was.
    int64_t here = f->seek(0, 1);
    int64_t end = f->seek(0, 2);
    f->seek(here, 0);
    return here < 0 || end < 0 || end > INT32_MAX ? -1 : int32_t(end);
}

bool Dos::file_date_time(int handle, DosDateTime& out) {
    HostFile* f = file(handle);
    HostStat st;
    if (!f || !f->stat(st)) return false;
    out = dos_stamp(st.modified);
    return true;
}

bool Dos::remove(std::string_view path) {
    DosPath p;
    if (!parse(path, p)) return false;
    std::string host = resolve(p, true);
    HostStat st;
    if (host.empty() || !files().stat(host, st) || st.is_directory) return false;
    wrote(p.drive);
    if (!has_overlay(p.drive)) return files().remove(host);
    // The overlay's own copy goes; a file of the folder below is hidden by a mark.
    std::string below;
    const std::string upper = write_target(p, &below);
    if (upper.empty()) return false;
    if (upper == host && !files().remove(host)) return false;
    // With nothing of that name in the folder below, no mark is needed. Otherwise the deletion
    // counts only once the mark is set, as the lower file would show through again.
    return below.empty() || mark_gone(p, true);
}

bool Dos::rename(std::string_view from, std::string_view to) {
    DosPath a, b;
    if (!parse(from, a) || !parse(to, b)) return false;
    const std::string source = resolve(a, true);
    // As in DOS, renaming never replaces: a target that exists in either layer makes it fail.
    if (source.empty() || !resolve(b, true).empty()) return false;
    if (!has_overlay(a.drive) && !has_overlay(b.drive)) {
        const std::string target = resolve(b, false);
        wrote(b.drive);
        return !target.empty() && files().rename(source, target);
    }
    HostStat st;
    if (!files().stat(source, st) || st.is_directory) return false;  // folders stay below
    std::string below;
    const std::string upper = write_target(a, &below);
    const std::string target = write_target(b);
    if (upper.empty() || target.empty()) return false;
    wrote(b.drive);
    // An overlay file can be moved, but one from the folder below must stay unchanged, so it is
    // copied to the new name and its old name is hidden by the mark set at the end.
    const bool moved = upper == source ? files().rename(source, target) : copy_up(source, target);
    if (!moved) return false;
    mark_gone(b, false);
    return below.empty() || mark_gone(a, true);
}

bool Dos::commit(int handle) {
    HostFile* f = file(handle);
    return f && f->sync();
}

// The sequence is create_hidden, write, commit, close, then replace_by_hidden, or remove_hidden to
// give up. The file is made in the target's own folder, so the later rename stays within one
// folder.
int Dos::create_hidden(std::string_view path, std::string& hidden) {
    hidden.clear();
    DosPath p;
    if (!parse(path, p)) return -1;
    const std::string target = write_target(p);
    if (target.empty()) return -1;
    std::unique_ptr<HostFile> f = new_hidden_file(parent_of(target), hidden);
    if (!f) return -1;
    const int handle = take_handle(std::move(f));
    if (handle < 0) {
        // The host file exists by now although no handle was free for it, so it is deleted and its
        // name cleared.
        files().remove(hidden);
        hidden.clear();
    }
    return handle;
}

bool Dos::replace_by_hidden(const std::string& hidden, std::string_view path) {
    DosPath p;
    if (!parse(path, p)) return false;
    const std::string target = write_target(p);
    HostStat st;
    if (hidden.empty() || target.empty() ||
        (files().stat(target, st) && (st.is_directory || st.is_special)))
        return false;
    // When the rename fails the hidden file is not removed here; that is left to the caller,
    // through remove_hidden.
    if (!files().rename(hidden, target)) return false;
    // Some file systems cannot sync a folder; the new file has its place all the same.
    files().sync_folder(parent_of(target));
    wrote(p.drive);
    mark_gone(p, false);
    return true;
}

bool Dos::remove_hidden(const std::string& hidden) {
    return !hidden.empty() && files().remove(hidden);
}

bool Dos::make_directory(std::string_view path) {
    DosPath p;
    if (!parse(path, p) || !resolve(p, true).empty()) return false;
    const std::string host = write_target(p);
    if (host.empty() || !files().make_directory(host)) return false;
    wrote(p.drive);
    mark_gone(p, false);
    return true;
}

bool Dos::directory_exists(std::string_view path) {
    std::string host = host_path(path, true);
    HostStat st;
    return !host.empty() && files().stat(host, st) && st.is_directory;
}

// Splits the pattern into folder and last component, then gathers the matches of both layers at
// once. Later changes to the folder therefore do not disturb a running search, but its entries may
// be out of date.
bool Dos::find_first(std::string_view pattern, uint8_t attributes, FindResult& out) {
    found_.clear();
    found_next_ = 0;
    DosPath p;
    if (!parse(pattern, p, true) || p.parts.empty()) return false;
    std::string wanted = p.parts.back();
    p.parts.pop_back();
    Place folder = locate(p, p.parts.size());
    if (!folder.exists() || !inside_drive(p.drive, folder.read())) return false;
    // The overlay's names first: they hide those of the folder below, as do its marks.
    std::vector<std::string> taken;
    bool listed = false;
    for (const std::string* layer : {&folder.upper, &folder.lower}) {
        if (layer->empty()) continue;
        const FolderListing& l = folders_.listing(files(), *layer);
        listed = listed || l.readable;
        // The upper layer comes first in the loop, so the marks and the overlay's names are all in
        // taken before the lower layer is read.
        if (layer == &folder.upper) taken.assign(l.gone.begin(), l.gone.end());
        for (const auto& [dn, n] : l.by_dos) {
            if (!dos_name_matches(wanted, dn)) continue;
            if (std::find(taken.begin(), taken.end(), dn) != taken.end()) continue;
            HostStat st;
            if (!files().stat(*layer + (layer->back() == '/' ? "" : "/") + n, st)) continue;
            if (st.is_directory && !(attributes & kDirectory)) continue;
            FindResult r;
            r.name = dn;
            // DOS sizes have 32 bits; a larger file is shown with the greatest value instead of a
            // wrapped one.
            r.size = st.size > UINT32_MAX ? UINT32_MAX : uint32_t(st.size);
            r.attributes = st.is_directory ? kDirectory : 0x20;  // 0x20: archive
            r.stamp = dos_stamp(st.modified);
            found_.push_back(r);
            if (layer == &folder.upper) taken.push_back(dn);
        }
    }
    // False when no layer could be read; a readable folder without matches fails in find_next
    // instead.
    if (!listed) return false;
    std::sort(found_.begin(), found_.end(),
              [](const FindResult& a, const FindResult& b) { return a.name < b.name; });
    return find_next(out);
}

bool Dos::find_next(FindResult& out) {
    if (found_next_ >= found_.size()) return false;
    out = found_[found_next_++];
    return true;
}

// ---- current drive and directory ----------------------------------------------

char Dos::current_drive() const {
    return drive_;
}

bool Dos::set_current_drive(char drive) {
    if (!mounted(drive)) return false;
    drive_ = dos_upper(drive);
    return true;
}

std::string Dos::current_directory(char drive) const {
    // Drive 0 stands for the current drive.
    int i = drive_index(drive ? drive : drive_);
    if (i < 0) return "\\";
    return "\\" + current_[i];
}

bool Dos::change_directory(std::string_view path) {
    DosPath p;
    if (!parse(path, p)) return false;
    std::string host = resolve(p, true);
    HostStat st;
    if (host.empty() || !files().stat(host, st) || !st.is_directory) return false;
    std::string dir;
    for (const std::string& part : p.parts) dir += (dir.empty() ? "" : "\\") + part;
    // Stored without the leading backslash, which current_directory adds; the root is therefore
    // the empty string.
    current_[p.drive - 'A'] = dir;
    return true;
}

// ---- date, time, environment, error stream ------------------------------------

SystemDate Dos::date() {
    int64_t s = start_seconds_ + int64_t(m_.clock.now_us() / 1000000);
    CivilTime t = civil_from_seconds(s);
    int64_t days = days_from_civil(t.year, t.month, t.day);
    SystemDate d;
    d.year = t.year;
    d.month = t.month;
    d.day = t.day;
    // The second + 7 and % 7 keep days before 1970 in range: day -5 gives -1, then 6, a Saturday.
    d.weekday = int(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    return d;
}

int64_t Dos::time_seconds() {
    return start_seconds_ + int64_t(m_.clock.now_us() / 1000000);
}

SystemTime Dos::time() {
    uint64_t us = m_.clock.now_us();
    CivilTime t = civil_from_seconds(start_seconds_ + int64_t(us / 1000000));
    SystemTime out;
    out.hour = t.hour;
    out.minute = t.minute;
    out.second = t.second;
    // The start time is in whole seconds, so the fraction comes from the clock alone: 1234567 us
    // gives 123, then 23.
    out.hundredths = int(us / 10000 % 100);
    return out;
}

std::string Dos::getenv(std::string_view name) const {
    auto it = env_.find(dos_upper(name));
    return it == env_.end() ? std::string() : it->second;
}

void Dos::setenv(std::string_view name, std::string_view value) {
    // An empty value deletes the variable; getenv gives an empty string for both cases, so callers
    // cannot tell them apart.
    if (value.empty())
        env_.erase(dos_upper(name));
    else
        env_[dos_upper(name)] = std::string(value);
}

void Dos::write_stderr(std::string_view bytes) {
    m_.host.write_stderr(bytes);
}

int Dos::spawn(std::string_view program, const std::vector<std::string>& args, bool wait) {
    if (!m_.config.allow_exec) return kExecFailed;
    HostRun r;
    r.program = host_path(program, true);
    HostStat st;
    if (r.program.empty() || !files().stat(r.program, st) || st.is_directory) return kExecNotFound;
    r.args = args;
    // The program runs in the host folder that a read of the current directory would use.
    r.folder = host_path(current_directory(), true);
    r.wait = wait;
    const int code = files().start(r);
    folders_.forget();  // the program may have changed any file
    return code;
}

int Dos::spawn_shell(std::string_view line, bool wait) {
    if (!m_.config.allow_exec) return kExecFailed;
    HostRun r;
    r.shell = true;
    // No argument at all tells the host to start an interactive shell.
    if (!line.empty()) r.args.push_back(std::string(line));
    r.folder = host_path(current_directory(), true);
    r.wait = wait;
    const int code = files().start(r);
    folders_.forget();
    return code;
}

}  // namespace vorlane
