/*
 * Reads an archive's headers once into lookup maps, then goes back to the archive whenever one
 * file's bytes are wanted. open() walks the headers, has clean_name() turn each recorded name into
 * an inner path, and hands the result to add(), which enters it by path, by folder and by DOS
 * name. find() and names_in() look only at those maps. read() starts a fresh Reader and counts
 * headers up to the entry's ordinal, so the ordinal is what ties the two passes together.
 */
#include "frontend/archive_table.h"

#include <archive.h>
#include <archive_entry.h>
#include <time.h>

#include "frontend/iso_stamps.h"
#include "frontend/zip_stamps.h"
#include "platform/dos.h"
#include "platform/dos_names.h"

namespace vorlane {

namespace {

constexpr size_t kBlock = 65536;
constexpr size_t kMostNotices = 20;  // then one line says how many more

// Ties the libarchive handle to a scope, so each early return frees it. The two formats must be
// registered before the open, as libarchive recognises only registered ones.
struct Reader {
    archive* a = archive_read_new();
    ~Reader() { archive_read_free(a); }
    bool open(const std::string& path) {
        archive_read_support_format_zip(a);
        archive_read_support_format_iso9660(a);
        return archive_read_open_filename(a, path.c_str(), kBlock) == ARCHIVE_OK;
    }
};

// Last resort for an entry's time: converts with this machine's zone. struct tm counts years from
// 1900 and months from 0, hence the additions.
CivilTime local_civil(time_t t) {
    struct tm tm {};
    CivilTime c;
    if (!localtime_r(&t, &tm)) return c;
    return CivilTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string parent_of(const std::string& inner) {
    size_t slash = inner.find_last_of('/');
    return slash == std::string::npos ? std::string() : inner.substr(0, slash);
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name comes back.
std::string base_of(const std::string& inner) {
    return inner.substr(inner.find_last_of('/') + 1);
}

// The name as a path inside the archive: '/' (or a DOS '\') between components, no
// empty or "." ones; empty with the reason when it is none.
std::string clean_name(const char* raw, std::string& why) {
    if (!raw) return why = "a name in no character set this machine reads", std::string();
    std::string name = raw;
    if (name.size() > ArchiveTable::kLongestName) return why = "a name too long", std::string();
    // Backslashes are turned first so that the checks below see "\KURS" as absolute and "..\X" as
    // climbing out.
    for (char& c : name)
        if (c == '\\') c = '/';
    if (name[0] == '/') return why = "an absolute name", std::string();
    std::string out;
    // Only components that are kept count towards the depth. "./KURS//A.VRC" becomes "KURS/A.VRC",
    // and a folder recorded as "KURS/" becomes "KURS", since the empty part after the last slash
    // is dropped.
    size_t depth = 0;
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return why = "a name outside the archive", std::string();
        if (++depth > ArchiveTable::kDeepest) return why = "folders nested too deep", std::string();
        out += (out.empty() ? "" : "/") + part;
    }
    if (out.empty()) why = "an empty name";
    return out;
}

}  // namespace

bool is_archive_name(const std::string& name) {
    const std::string up = dos_upper(name);
    auto ends = [&up](const char* ext) {
        const std::string e = ext;
        // The strict size test asks for something before the extension: a file called just ".zip"
        // is no archive.
        return up.size() > e.size() && up.compare(up.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".ZIP") || ends(".ISO");
}

void ArchiveTable::add(const std::string& name, ArchiveEntry entry) {
    // The folders on the way, implied when the archive lists no entry of their own.
    std::string folder = parent_of(name);
    // Adding an implied folder adds its own parents by recursion. For "A/B/C.VRC" in an empty
    // table, add("A/B") first adds "A"; the loop then finds "A" and stops. kDeepest bounds the
    // recursion.
    for (std::string f = folder; !f.empty(); f = parent_of(f)) {
        if (entries_.count(f)) break;
        ArchiveEntry implied;
        implied.is_directory = true;
        implied.modified = entry.modified;
        add(f, implied);
    }
    // The first entry of a name wins. Two folder entries merge without a notice, and a real one
    // replaces an implied one to bring its own time and ordinal. The return keeps the name from
    // being listed twice in its folder.
    auto have = entries_.find(name);
    if (have != entries_.end()) {
        if (!(have->second.is_directory && entry.is_directory)) {
            notices_.push_back(name + ": a second entry of that name, left out");
        } else if (have->second.ordinal < 0) {
            have->second = entry;  // the folder's own entry after one it holds
        }
        return;
    }
    const std::string base = base_of(name);
    const std::string dos = dos_name_of_host(base);
    if (!dos.empty()) {
        // emplace leaves an earlier holder of the DOS name in place, and the notice names it. This
        // runs before the maps below are touched, so the loser is neither found nor listed. A name
        // with an empty DOS name skips the check and is kept.
        auto [it, added] = dos_taken_.emplace(folder + "/" + dos, name);
        if (!added) {
            notices_.push_back(name + ": DOS sees it as " + it->second + ", left out");
            return;
        }
    }
    entries_.emplace(name, entry);
    folders_[folder].push_back(base);
    // Creates an empty list, so that names_in() tells an empty folder from one that does not
    // exist.
    if (entry.is_directory) folders_[name];
}

bool ArchiveTable::open(const std::string& archive_path, std::string& error) {
    path_ = archive_path;
    entries_.clear();
    folders_.clear();
    dos_taken_.clear();
    notices_.clear();
    Reader r;
    if (!r.open(archive_path)) {
        error = archive_error_string(r.a) ? archive_error_string(r.a) : "cannot be read";
        return false;
    }
    // The top folder is entered by hand, because add() would list it as a nameless member of
    // itself.
    ArchiveEntry top;
    top.is_directory = true;
    entries_.emplace("", top);
    folders_[""];
    const bool cd_image = dos_upper(archive_path).size() > 4 &&
                          dos_upper(archive_path).compare(archive_path.size() - 4, 4, ".ISO") == 0;
    // Only one of these two maps is filled, chosen by the extension; lookups in the other simply
    // miss, which lets the time selection below treat both kinds alike.
    const std::map<int64_t, int32_t> offsets =
        cd_image ? iso_record_offsets(archive_path) : std::map<int64_t, int32_t>();
    const std::map<std::string, CivilTime> dos_times =
        cd_image ? std::map<std::string, CivilTime>() : zip_dos_times(archive_path);
    std::vector<std::string> skipped;
    archive_entry* e = nullptr;
    int64_t ordinal = 0;
    // The ordinal counts every header, also those passed over with continue. read() counts the
    // same way, so a skip that did not advance it would make later files unreadable.
    for (;; ++ordinal) {
        const int got = archive_read_next_header(r.a, &e);
        if (got == ARCHIVE_EOF) break;
        // Codes below ARCHIVE_WARN are failures; a mere warning still delivers a usable entry. A
        // failure at the first header refuses the archive, a later one keeps what was read so far.
        if (got < ARCHIVE_WARN) {
            if (ordinal == 0) {
                error = archive_error_string(r.a) ? archive_error_string(r.a) : "cannot be read";
                return false;
            }
            skipped.push_back("the rest cannot be read: " +
                              std::string(archive_error_string(r.a) ? archive_error_string(r.a) : "?"));
            break;
        }
        if (size_t(ordinal) >= kMostEntries) {
            skipped.push_back("more than " + std::to_string(kMostEntries) + " entries: the rest left out");
            break;
        }
        const char* raw = archive_entry_pathname(e);
        if (!raw) raw = archive_entry_pathname_utf8(e);
        std::string why;
        std::string name = clean_name(raw, why);
        const std::string shown = raw ? std::string(raw).substr(0, 80) : std::string("?");
        if (name.empty()) {
            if (why != "an empty name") skipped.push_back(shown + ": " + why + ", left out");
            continue;  // "." or "./": the top folder itself
        }
        const mode_t type = archive_entry_filetype(e);
        // The type alone is not enough, since a hard link can carry the type of a regular file.
        if (archive_entry_hardlink(e) || archive_entry_symlink(e) || (type != AE_IFREG && type != AE_IFDIR)) {
            skipped.push_back(shown + ": a link or special file, left out");
            continue;
        }
        ArchiveEntry entry;
        entry.is_directory = type == AE_IFDIR;
        // An unset or negative size becomes 0; cast to unsigned, a negative one would look
        // enormous.
        entry.size = archive_entry_size_is_set(e) && archive_entry_size(e) > 0
                         ? uint64_t(archive_entry_size(e)) : 0;
        const time_t utc = archive_entry_mtime(e);
        auto offset = offsets.find(int64_t(utc));
        auto dos_time = raw ? dos_times.find(raw) : dos_times.end();
        // A zip's recorded DOS time comes first, then the CD's offset added to the UTC seconds,
        // then the zone here. With 36000 seconds and an offset of 7200 the sum is 43200, which
        // shows as 12:00.
        entry.modified = dos_time != dos_times.end() ? dos_time->second
                         : offset != offsets.end()
                             ? civil_from_seconds(int64_t(utc) + offset->second)
                             : local_civil(utc);
        entry.ordinal = ordinal;
        add(name, entry);
    }
    // Entries skipped here go ahead of add()'s notices and so survive the cut first. 25 notices
    // become 20 and "and 5 more left out"; the archive's path is put in front last, so that line
    // gets it too.
    notices_.insert(notices_.begin(), skipped.begin(), skipped.end());
    if (notices_.size() > kMostNotices) {
        const size_t more = notices_.size() - kMostNotices;
        notices_.resize(kMostNotices);
        notices_.push_back("and " + std::to_string(more) + " more left out");
    }
    for (std::string& n : notices_) n = archive_path + ": " + n;
    return true;
}

// The pointer leads into the map and holds until the next open(), which clears it. The match is
// exact, case included.
const ArchiveEntry* ArchiveTable::find(const std::string& inner) const {
    auto it = entries_.find(inner);
    return it == entries_.end() ? nullptr : &it->second;
}

const std::vector<std::string>* ArchiveTable::names_in(const std::string& inner) const {
    auto it = folders_.find(inner);
    return it == folders_.end() ? nullptr : &it->second;
}

// When this returns false after reading has begun, out may hold part of the file.
bool ArchiveTable::read(const std::string& inner, std::vector<uint8_t>& out) const {
    out.clear();
    const ArchiveEntry* want = find(inner);
    if (!want || want->is_directory || want->ordinal < 0) return false;
    Reader r;
    if (!r.open(path_)) return false;
    archive_entry* e = nullptr;
    // Ordinal 0 needs one header call, hence "<=".
    for (int64_t i = 0; i <= want->ordinal; ++i)
        if (archive_read_next_header(r.a, &e) < ARCHIVE_WARN) return false;
    std::string why;
    const char* raw = archive_entry_pathname(e);
    // If the archive was changed on disk since open(), the same place may hold another entry; its
    // name, cleaned the same way as then, has to match.
    if (clean_name(raw ? raw : archive_entry_pathname_utf8(e), why) != inner) return false;
    // Whatever the table says, no more than kLargestEntry is ever inflated.
    std::vector<uint8_t> block(kBlock);
    for (;;) {
        la_ssize_t n = archive_read_data(r.a, block.data(), block.size());
        if (n < 0) return false;
        if (n == 0) break;
        // Tested before the insert, so out never grows past the limit.
        if (out.size() + size_t(n) > kLargestEntry) return false;
        out.insert(out.end(), block.begin(), block.begin() + n);
    }
    return true;
}

}  // namespace vorlane
