#include "platform/dos.h"

#include <algorithm>

#include "platform/dos_names.h"
#include "platform/hidden_file.h"
#include "platform/machine.h"

namespace vorlane {

// ---- civil time ---------------------------------------------------------------

int64_t days_from_civil(int year, int month, int day) {
    // The proleptic Gregorian calendar, counted in eras of 400 years.
    int64_t y = int64_t(year) - (month <= 2);
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_from_days(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

int64_t civil_seconds(const CivilTime& t) {
    return days_from_civil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 +
           t.second;
}

CivilTime civil_from_seconds(int64_t s) {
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
    if (c.year > 2107) c = CivilTime{2107, 12, 31, 23, 59, 58};
    DosDateTime out;
    out.date = uint16_t((c.year - 1980) << 9 | c.month << 5 | c.day);
    out.time = uint16_t(c.hour << 11 | c.minute << 5 | c.second / 2);
    return out;
}

// ---- drives and paths ---------------------------------------------------------

namespace {
int drive_index(char drive) {
    char d = dos_upper(drive);
    return (d >= 'A' && d <= 'Z') ? d - 'A' : -1;
}


std::string parent_of(const std::string& host) {
    size_t slash = host.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : host.substr(0, slash ? slash : 1);
}
}  // namespace

Dos::Dos(Machine& m) : m_(m) {}

HostFiles& Dos::files() {
    return m_.host.files();
}

void Dos::power_on() {
    env_.clear();
    setenv("COMSPEC", "Z:\\COMMAND.COM");
    setenv("PATH", "Z:\\");
    int64_t start = m_.config.start_epoch_seconds;
    set_start_time(start >= 0 ? start : civil_seconds(files().now()));
}

void Dos::mount(char drive, const std::string& host_folder) {
    int i = drive_index(drive);
    if (i < 0) return;
    std::string root = host_folder;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    roots_[i] = root;
    current_[i].clear();
}

bool Dos::mounted(char drive) const {
    int i = drive_index(drive);
    return i >= 0 && !roots_[i].empty();
}

std::string Dos::mount_point(char drive) const {
    int i = drive_index(drive);
    return i < 0 ? std::string() : roots_[i];
}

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

bool Dos::inside_drive(char drive, const std::string& host) {
    std::string root = files().canonical(roots_[drive - 'A']);
    if (root.empty()) return false;
    std::string real = files().canonical(host);
    if (real.empty()) {
        // The last component does not exist yet: its folder must be inside.
        std::string folder = files().canonical(parent_of(host));
        if (folder.empty()) return false;
        real = folder;
    }
    if (real == root) return true;
    std::string prefix = root.back() == '/' ? root : root + "/";
    return real.compare(0, prefix.size(), prefix) == 0;
}

std::string Dos::resolve(const DosPath& p, bool must_exist) {
    std::string host = roots_[p.drive - 'A'];
    std::vector<std::string> names;
    for (size_t i = 0; i < p.parts.size(); ++i) {
        const std::string& want = p.parts[i];
        names.clear();
        std::string found;
        if (files().list(host, names)) {
            std::sort(names.begin(), names.end());
            for (const std::string& n : names) {
                if (n == want) {
                    found = n;
                    break;
                }
                if (found.empty() && dos_name_of_host(n) == want) found = n;
            }
        }
        bool last = i + 1 == p.parts.size();
        if (found.empty()) {
            if (!last || must_exist) return std::string();
            found = want;
        }
        host += (host.back() == '/' ? "" : "/") + found;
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

// ---- files --------------------------------------------------------------------

HostFile* Dos::file(int handle) {
    int i = handle - kFirstHandle;
    if (i < 0 || size_t(i) >= handles_.size()) return nullptr;
    return handles_[i].get();
}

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

int Dos::open(std::string_view path, OpenMode mode) {
    std::string host = host_path(path, true);
    HostStat st;
    if (host.empty() || !files().stat(host, st) || st.is_directory || st.is_special) return -1;
    HostOpen how = mode == OpenMode::Read    ? HostOpen::Read
                   : mode == OpenMode::Write ? HostOpen::Write
                                             : HostOpen::ReadWrite;
    return take_handle(files().open(host, how));
}

int Dos::create(std::string_view path) {
    std::string host = host_path(path, false);
    HostStat st;
    if (host.empty() || (files().stat(host, st) && (st.is_directory || st.is_special))) return -1;
    return take_handle(files().open(host, HostOpen::Create));
}

int Dos::create_new(std::string_view path) {
    std::string host = host_path(path, false);
    HostStat st;
    if (host.empty() || files().stat(host, st)) return -1;
    return take_handle(files().open(host, HostOpen::CreateNew));
}

int Dos::read(int handle, uint8_t* buffer, int count) {
    HostFile* f = file(handle);
    if (!f || count < 0 || (count > 0 && !buffer)) return -1;
    return int(f->read(buffer, count));
}

int Dos::write(int handle, const uint8_t* buffer, int count) {
    HostFile* f = file(handle);
    if (!f || count < 0 || (count > 0 && !buffer)) return -1;
    if (count == 0) return f->truncate_here() ? 0 : -1;
    return int(f->write(buffer, count));
}

bool Dos::close(int handle) {
    HostFile* f = file(handle);
    if (!f) return false;
    bool ok = f->close();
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
    std::string host = host_path(path, true);
    HostStat st;
    if (host.empty() || !files().stat(host, st) || st.is_directory) return false;
    return files().remove(host);
}

bool Dos::rename(std::string_view from, std::string_view to) {
    std::string a = host_path(from, true);
    std::string b = host_path(to, false);
    HostStat st;
    if (a.empty() || b.empty() || files().stat(b, st)) return false;
    return files().rename(a, b);
}

bool Dos::commit(int handle) {
    HostFile* f = file(handle);
    return f && f->sync();
}

int Dos::create_hidden(std::string_view path, std::string& hidden) {
    hidden.clear();
    const std::string target = host_path(path, false);
    if (target.empty()) return -1;
    std::unique_ptr<HostFile> f;
    const std::string host = make_hidden_file(parent_of(target), [&](const std::string& name) {
        f = files().open(name, HostOpen::CreateNew);
        HostStat st;
        return f ? HiddenTry::Made : files().stat(name, st) ? HiddenTry::Taken : HiddenTry::Failed;
    });
    if (host.empty()) return -1;
    const int handle = take_handle(std::move(f));
    if (handle < 0) {
        files().remove(host);
        return -1;
    }
    hidden = host;
    return handle;
}

bool Dos::replace_by_hidden(const std::string& hidden, std::string_view path) {
    const std::string target = host_path(path, false);
    HostStat st;
    if (hidden.empty() || target.empty() ||
        (files().stat(target, st) && (st.is_directory || st.is_special)))
        return false;
    if (!files().rename(hidden, target)) return false;
    // Some file systems cannot sync a folder; the new file has its place all the same.
    files().sync_folder(parent_of(target));
    return true;
}

bool Dos::remove_hidden(const std::string& hidden) {
    return !hidden.empty() && files().remove(hidden);
}

bool Dos::make_directory(std::string_view path) {
    std::string host = host_path(path, false);
    HostStat st;
    if (host.empty() || files().stat(host, st)) return false;
    return files().make_directory(host);
}

bool Dos::directory_exists(std::string_view path) {
    std::string host = host_path(path, true);
    HostStat st;
    return !host.empty() && files().stat(host, st) && st.is_directory;
}

bool Dos::find_first(std::string_view pattern, uint8_t attributes, FindResult& out) {
    found_.clear();
    found_next_ = 0;
    DosPath p;
    if (!parse(pattern, p, true) || p.parts.empty()) return false;
    std::string wanted = p.parts.back();
    p.parts.pop_back();
    std::string folder = resolve(p, true);
    std::vector<std::string> names;
    if (folder.empty() || !files().list(folder, names)) return false;
    for (const std::string& n : names) {
        std::string dn = dos_name_of_host(n);
        if (dn.empty() || !dos_name_matches(wanted, dn)) continue;
        HostStat st;
        std::string host = folder + (folder.back() == '/' ? "" : "/") + n;
        if (!files().stat(host, st)) continue;
        if (st.is_directory && !(attributes & kDirectory)) continue;
        FindResult r;
        r.name = dn;
        r.size = st.size > UINT32_MAX ? UINT32_MAX : uint32_t(st.size);
        r.attributes = st.is_directory ? kDirectory : 0x20;  // 0x20: archive
        r.stamp = dos_stamp(st.modified);
        found_.push_back(r);
    }
    std::sort(found_.begin(), found_.end(),
              [](const FindResult& a, const FindResult& b) { return a.name < b.name; });
    // Two host names that DOS sees alike (case only) show once.
    found_.erase(
        std::unique(found_.begin(), found_.end(),
                    [](const FindResult& a, const FindResult& b) { return a.name == b.name; }),
        found_.end());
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
    out.hundredths = int(us / 10000 % 100);
    return out;
}

std::string Dos::getenv(std::string_view name) const {
    auto it = env_.find(dos_upper(name));
    return it == env_.end() ? std::string() : it->second;
}

void Dos::setenv(std::string_view name, std::string_view value) {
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
    r.folder = host_path(current_directory(), true);
    r.wait = wait;
    return files().start(r);
}

int Dos::spawn_shell(std::string_view line, bool wait) {
    if (!m_.config.allow_exec) return kExecFailed;
    HostRun r;
    r.shell = true;
    if (!line.empty()) r.args.push_back(std::string(line));
    r.folder = host_path(current_directory(), true);
    r.wait = wait;
    return files().start(r);
}

}  // namespace vorlane
