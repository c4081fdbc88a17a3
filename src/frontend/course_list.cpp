/*
 * Finds course files, reads a title and mode from the head of each, and keeps the list of recently
 * used ones. read_course_label() does the decoding; folder_courses() applies it to a folder, and
 * chooser_entries() puts the recent courses ahead of the folder's. Overloads without a HostFiles
 * pass the shared host one, while callers with another, such as one that sees into archives, give
 * their own. The recent list is a text file on the host with one absolute path per line, newest
 * first, which remember_recent() reads, reorders and writes back whole.
 */
#include "frontend/course_list.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "frontend/file_stamp.h"
#include "frontend/output_file.h"
#include "frontend/posix_files.h"
#include "platform/dos.h"
#include "platform/dos_names.h"

namespace vorlane {

namespace {

constexpr size_t kHeadBytes = 16384;  // the header lines and the first page, or so
constexpr size_t kLongestTitle = 60;
constexpr size_t kTextAt = 22;  // where a text line's text begins

// Changes ASCII letters only, whatever the locale, and keeps the length, so positions in the
// result fit the original too.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return s;
}

// Judged by the DOS name, not the host's spelling; an empty DOS name fails the size test.
bool is_course_name(const std::string& name) {
    std::string u = dos_name_of_host(name);
    return u.size() > 4 &&
           (u.compare(u.size() - 4, 4, ".VRC") == 0 || u.compare(u.size() - 4, 4, ".VRL") == 0);
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The first text line's text up to its first line break, without control bytes.
std::string title_of(const std::vector<std::string>& lines) {
    // The first four lines are the course's header, so the search starts after them.
    for (size_t i = 4; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.size() <= kTextAt || l[0] != 'W') continue;
        std::string text = l.substr(kTextAt);
        // "Physik|Teil 1" gives "Physik". A text that begins with a break leaves nothing, and the
        // next text line is tried.
        text = text.substr(0, text.find_first_of("|~"));
        std::string clean;
        for (char c : text)
            if (uint8_t(c) >= 0x20) clean += c;
        clean = trim(clean);
        if (clean.empty()) continue;
        if (clean.size() > kLongestTitle) clean.resize(kLongestTitle);
        return clean;
    }
    return std::string();
}

bool exists_as_file(HostFiles& files, const std::string& path) {
    HostStat st;
    return files.stat(path, st) && !st.is_directory && !st.is_special;
}

HostFiles& host_files() {
    // Made at the first call and shared by the overloads that take no HostFiles.
    static PosixFiles files;
    return files;
}

}  // namespace

bool read_course_label(const std::string& path, CourseEntry& entry) {
    return read_course_label(path, entry, host_files());
}

// On false the entry is left as it came, so callers may fill in path and name beforehand and
// ignore the result.
bool read_course_label(const std::string& path, CourseEntry& entry, HostFiles& files) {
    std::unique_ptr<HostFile> in = files.open(path, HostOpen::Read);
    HostStat st;
    if (!in || !in->stat(st)) return false;
    std::vector<uint8_t> bytes(kHeadBytes);
    const int64_t got = in->read(bytes.data(), int64_t(bytes.size()));
    bytes.resize(got > 0 ? size_t(got) : 0);
    std::string name = path.substr(path.find_last_of('/') + 1);
    // The file's modification time, as a DOS stamp, goes into the descrambling, so it has to be
    // the time of this very file. This must come before the '@' test, which looks at plain text.
    if (upper(name).size() > 4 && upper(name).compare(name.size() - 4, 4, ".VRL") == 0) {
        const DosDateTime t = dos_stamp(st.modified);
        DosStamp stamp;
        stamp.date = t.date;
        stamp.time = t.time;
        scramble_bytes(bytes, stamp);
    }
    if (bytes.empty() || bytes[0] != '@') return false;
    // Starts with one empty line, so that lines.back() is valid from the first byte on.
    std::vector<std::string> lines(1);
    for (uint8_t b : bytes) {
        // 0x1A is the DOS end-of-file mark; what follows it is not text.
        if (b == 0x1A) break;
        if (b == '\n') {
            if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
            lines.emplace_back();
        } else {
            lines.back() += char(b);
        }
    }
    // The fourth header line gives the mode, cut to three characters; a head with fewer lines
    // leaves it unset.
    if (lines.size() > 3) entry.mode = trim(lines[3]).substr(0, 3);
    entry.title = title_of(lines);
    return true;
}

std::vector<CourseEntry> folder_courses(const std::string& folder) {
    return folder_courses(folder, host_files());
}

std::vector<CourseEntry> folder_courses(const std::string& folder, HostFiles& files) {
    std::vector<CourseEntry> out;
    std::vector<std::string> names;
    if (!files.list(folder, names)) return out;
    for (const std::string& name : names) {
        if (!is_course_name(name) || !exists_as_file(files, folder + "/" + name)) continue;
        CourseEntry entry;
        // Here path is the bare name within the folder, whereas recent entries in
        // chooser_entries() carry the full path.
        entry.path = name;
        entry.name = name;
        // The result is ignored on purpose of the list: a course whose head cannot be decoded
        // still appears under its name.
        read_course_label(folder + "/" + name, entry, files);
        out.push_back(entry);
    }
    std::sort(out.begin(), out.end(), [](const CourseEntry& a, const CourseEntry& b) {
        return upper(a.name) < upper(b.name);
    });
    return out;
}

std::string course_file_in(const std::string& folder, const std::string& course_name) {
    return course_file_in(folder, course_name, host_files());
}

std::string course_file_in(const std::string& folder, const std::string& course_name,
                           HostFiles& files) {
    std::string want = upper(course_name);
    if (want.find('.') == std::string::npos) want += ".VRC";
    std::vector<std::string> wants = {want};
    // "physik" is tried as PHYSIK.VRC, then as PHYSIK.VRL; "PHYSIK.VRL" only as itself. As the
    // outer loop below runs over these, a .VRC match beats any .VRL. The host's own spelling is
    // returned, or an empty string.
    if (want.size() > 4 && want.compare(want.size() - 4, 4, ".VRC") == 0)
        wants.push_back(want.substr(0, want.size() - 4) + ".VRL");
    std::vector<std::string> names;
    files.list(folder, names);
    std::sort(names.begin(), names.end());  // the same pick on every run
    for (const std::string& w : wants)
        for (const std::string& n : names)
            if (!w.empty() && dos_name_of_host(n) == w && exists_as_file(files, folder + "/" + n))
                return n;
    return std::string();
}

// A relative XDG_STATE_HOME is passed over for the home folder. An empty result means there is no
// place for a list, and remember_recent() then refuses to write.
std::string recent_list_path(const std::string& xdg_state_home, const std::string& home) {
    if (!xdg_state_home.empty() && xdg_state_home[0] == '/')
        return xdg_state_home + "/vorlane/recent";
    if (!home.empty()) return home + "/.local/state/vorlane/recent";
    return std::string();
}

std::vector<std::string> read_recent(const std::string& list_file) {
    std::vector<std::string> out;
    std::string text, why;
    read_regular_file(list_file, text, why);
    std::istringstream in(text);
    for (std::string line; out.size() < kRecentCourses && std::getline(in, line);) {
        // Lines that are not absolute paths or exceed PATH_MAX are dropped. Of duplicates the
        // first, and so the newest, stays.
        if (line.empty() || line[0] != '/' || line.size() > PATH_MAX) continue;
        if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
    }
    return out;
}

bool remember_recent(const std::string& list_file, const std::string& course_path) {
    // A line break in the path would split it into two entries when read back.
    if (list_file.empty() || course_path.empty() || course_path.find('\n') != std::string::npos)
        return false;
    std::vector<std::string> list = read_recent(list_file);
    // Removing before inserting moves a known course to the front: A, B, C with C remembered
    // becomes C, A, B.
    list.erase(std::remove(list.begin(), list.end(), course_path), list.end());
    list.insert(list.begin(), course_path);
    if (list.size() > kRecentCourses) list.resize(kRecentCourses);
    // The folders up to the list's own, as mkdir -p makes them.
    for (size_t slash = list_file.find('/', 1); slash != std::string::npos;
         slash = list_file.find('/', slash + 1)) {
        ::mkdir(list_file.substr(0, slash).c_str(), 0700);
    }
    std::string text, why;
    for (const std::string& p : list) text += p + '\n';
    return write_output_file(list_file, text, why);
}

std::vector<CourseEntry> chooser_entries(const std::string& folder,
                                         const std::vector<std::string>& recent) {
    return chooser_entries(folder, recent, host_files());
}

std::vector<CourseEntry> chooser_entries(const std::string& folder,
                                         const std::vector<std::string>& recent,
                                         HostFiles& files) {
    std::vector<CourseEntry> out;
    // Recent paths are compared with this folder as text, so it needs its canonical spelling; the
    // given one serves when there is none.
    std::string here = files.canonical(folder);
    if (here.empty()) here = folder;
    std::vector<std::string> taken;
    for (const std::string& path : recent) {
        std::string name = path.substr(path.find_last_of('/') + 1);
        // A recent course that is gone or unreachable is not shown, but its line stays in the list
        // file.
        if (!is_course_name(name) || !exists_as_file(files, path)) continue;
        CourseEntry entry;
        entry.path = path;
        entry.name = name;
        entry.recent = true;
        read_course_label(path, entry, files);
        out.push_back(entry);
        // Only recent courses from this same folder suppress a folder entry; one of the same name
        // elsewhere leaves both visible.
        if (path.substr(0, path.find_last_of('/')) == here) taken.push_back(name);
    }
    for (CourseEntry& e : folder_courses(folder, files)) {
        if (std::find(taken.begin(), taken.end(), e.name) == taken.end()) out.push_back(e);
    }
    return out;
}

}  // namespace vorlane
