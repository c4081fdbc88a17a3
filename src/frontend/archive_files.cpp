/*
 * Lets paths lead into archives as if these were read-only folders, and passes other paths on to
 * the host's files. An archive becomes known only through open_path, which also gives the path to
 * use afterwards; until then its path goes to the host like any other. The other path methods ask
 * inside() first, which splits a path into an open archive and a name within it. Contents are read
 * whole into memory and shared between a cache and the files handed out.
 */
#include "frontend/archive_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "frontend/file_stamp.h"
#include "frontend/posix_files.h"
#include "platform/dos.h"

namespace vorlane {

namespace {

// A file inside an archive: its bytes in memory, read only.
class ArchivedFile : public HostFile {
public:
    ArchivedFile(std::shared_ptr<const std::vector<uint8_t>> bytes, const ArchiveEntry& entry,
                 uint64_t stamp)
        : bytes_(std::move(bytes)), entry_(entry), stamp_(stamp) {}
    int64_t read(uint8_t* buffer, int64_t count) override {
        if (count < 0) return -1;
        // A seek may have left the position past the end; that reads as 0 bytes, as at the end
        // itself.
        const uint64_t left = at_ < bytes_->size() ? bytes_->size() - at_ : 0;
        const uint64_t n = std::min<uint64_t>(left, uint64_t(count));
        std::copy_n(bytes_->data() + at_, n, buffer);
        at_ += n;
        return int64_t(n);
    }
    int64_t write(const uint8_t*, int64_t) override { return -1; }
    int64_t seek(int64_t offset, int whence) override {
        const int64_t base = whence == 0 ? 0 : whence == 1 ? int64_t(at_) : int64_t(bytes_->size());
        // The first test keeps the sum from overflowing, the second refuses a position before the
        // start. With 100 bytes, -30 from the end gives 70, and -101 fails with the position
        // unchanged.
        if (offset > INT64_MAX - base || base + offset < 0) return -1;
        at_ = uint64_t(base + offset);
        return int64_t(at_);
    }
    bool stat(HostStat& out) override {
        out = HostStat{};
        out.size = bytes_->size();
        out.modified = entry_.modified;
        out.change_stamp = stamp_;
        return true;
    }
    bool truncate_here() override { return false; }
    bool close() override { return true; }

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    ArchiveEntry entry_;
    uint64_t stamp_;
    uint64_t at_ = 0;
};

// Depends on the path alone, not on the contents, and is never 0: that result becomes 1.
uint64_t stamp_of(const std::string& path) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : path) h = (h ^ c) * 1099511628211ull;
    return h ? h : 1;
}

}  // namespace

// Finds the open archive that `path` names or lies in. For the archive itself `inner` is empty;
// when none matches, the result is null and `inner` is left alone.
const ArchiveTable* ArchiveFiles::inside(const std::string& path, std::string& inner) const {
    for (const auto& a : archives_) {
        const std::string& top = a->path();
        if (path.compare(0, top.size(), top) != 0) continue;
        if (path.size() == top.size()) {
            inner.clear();
            return a.get();
        }
        // A matching prefix must end at a whole component: with /a/b.zip open, /a/b.zip2 is
        // another file.
        if (path[top.size()] != '/') continue;
        inner = path.substr(top.size() + 1);
        while (!inner.empty() && inner.back() == '/') inner.pop_back();
        return a.get();
    }
    return nullptr;
}

// Opens the archive the path runs through, if it is not open yet. True also when there is none or
// a component is missing: `out` is then the path as given. False only when an archive's table
// cannot be opened.
bool ArchiveFiles::open_path(const std::string& path, std::string& out, std::string& error) {
    out = path;
    std::string inner;
    if (inside(path, inner)) return true;
    // The first component from the left that is a regular file with an archive's name.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        // For /a/b.zip/c the heads are /a and then /a/b.zip; at the last component `end` is npos
        // and the head is the whole path.
        const std::string head = path.substr(0, end);
        HostStat st;
        if (!host_.stat(head, st)) return true;
        if (!st.is_directory) {
            if (st.is_special || !is_archive_name(head)) return true;
            const std::string real = host_.canonical(head);
            const std::string rest = end == std::string::npos ? std::string() : path.substr(end);
            out = real + rest;
            // A link or another spelling can lead to an archive that is open already; its real
            // path finds that table instead of making a second one.
            if (inside(out, inner)) return true;
            auto table = std::make_unique<ArchiveTable>();
            if (!table->open(real, error)) {
                error = head + ": " + error;
                return false;
            }
            archives_.push_back(std::move(table));
            return true;
        }
        if (end == std::string::npos) return true;
    }
}

std::vector<std::string> ArchiveFiles::take_notices() {
    std::vector<std::string> out;
    size_t i = 0;
    // Numbers the notices through all archives in opening order and hands out those past the last
    // count. This relies on new archives being added at the end and on earlier notice lists
    // keeping their length.
    for (const auto& a : archives_) {
        for (const std::string& n : a->notices())
            if (i++ >= notices_taken_) out.push_back(n);
    }
    notices_taken_ = i;
    return out;
}

std::unique_ptr<HostFile> ArchiveFiles::open(const std::string& path, HostOpen mode) {
    std::string inner;
    const ArchiveTable* a = inside(path, inner);
    if (!a) return host_.open(path, mode);
    const ArchiveEntry* e = a->find(inner);
    if (mode != HostOpen::Read || !e || e->is_directory) return nullptr;
    for (const Kept& k : kept_)
        if (k.path == path) return std::make_unique<ArchivedFile>(k.bytes, *e, stamp_of(path));
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    if (!a->read(inner, *bytes)) return nullptr;
    // When the new file does not fit, the whole cache goes. Files still open keep their bytes
    // through their own shared pointer. A file larger than the limit is handed out but not kept.
    if (kept_bytes_ + bytes->size() > kKeptBytes) {
        kept_.clear();
        kept_bytes_ = 0;
    }
    if (bytes->size() <= kKeptBytes) {
        kept_.push_back(Kept{path, bytes});
        kept_bytes_ += bytes->size();
    }
    return std::make_unique<ArchivedFile>(bytes, *e, stamp_of(path));
}

bool ArchiveFiles::stat(const std::string& path, HostStat& out) {
    std::string inner;
    const ArchiveTable* a = inside(path, inner);
    if (!a) return host_.stat(path, out);
    const ArchiveEntry* e = a->find(inner);
    if (!e) return false;
    out = HostStat{};
    out.is_directory = e->is_directory;
    out.size = e->size;
    out.modified = e->modified;
    out.change_stamp = stamp_of(path);  // an archive open here does not change
    return true;
}

bool ArchiveFiles::list(const std::string& folder, std::vector<std::string>& names) {
    std::string inner;
    const ArchiveTable* a = inside(folder, inner);
    if (!a) return host_.list(folder, names);
    const std::vector<std::string>* in = a->names_in(inner);
    if (!in) return false;
    names.insert(names.end(), in->begin(), in->end());
    return true;
}

std::string ArchiveFiles::canonical(const std::string& path) {
    std::string inner;
    const ArchiveTable* a = inside(path, inner);
    if (!a) return host_.canonical(path);
    // Archives hold no links (they are left out), so the path is its own.
    if (!a->find(inner)) return std::string();
    return inner.empty() ? a->path() : a->path() + "/" + inner;
}

// inside() also matches the archive file itself, so an open archive can be neither removed here
// nor renamed or replaced below while its table is in use.
bool ArchiveFiles::remove(const std::string& path) {
    std::string inner;
    return !inside(path, inner) && host_.remove(path);
}

bool ArchiveFiles::rename(const std::string& from, const std::string& to) {
    std::string inner;
    return !inside(from, inner) && !inside(to, inner) && host_.rename(from, to);
}

bool ArchiveFiles::sync_folder(const std::string& path) {
    std::string inner;
    return !inside(path, inner) && host_.sync_folder(path);
}

bool ArchiveFiles::make_directory(const std::string& path) {
    std::string inner;
    return !inside(path, inner) && host_.make_directory(path);
}

bool ArchiveFiles::remove_directory(const std::string& path) {
    std::string inner;
    return !inside(path, inner) && host_.remove_directory(path);
}

bool read_whole_file(HostFiles& files, const std::string& path, std::vector<uint8_t>& bytes,
                     HostStat& st) {
    bytes.clear();
    std::unique_ptr<HostFile> f = files.open(path, HostOpen::Read);
    if (!f || !f->stat(st)) return false;
    std::vector<uint8_t> block(1 << 16);
    for (;;) {
        const int64_t n = f->read(block.data(), int64_t(block.size()));
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.insert(bytes.end(), block.begin(), block.begin() + n);
    }
}

bool read_course_file(ArchiveFiles& files, const std::string& given, std::vector<uint8_t>& bytes,
                      DosStamp& stamp, std::string& why) {
    std::string path;
    // Has to come first: the calls below find an archive only once open_path has opened it.
    if (!files.open_path(given, path, why)) return false;
    if (!files.in_archive(path)) {
        std::string text;
        if (!read_regular_file(path, text, why)) return false;
        if (!read_file_stamp(path, stamp)) return why = std::strerror(errno), false;
        bytes.assign(text.begin(), text.end());
        return true;
    }
    HostStat st;
    // Asked before reading, because opening a folder fails too and would give only the general
    // reason.
    if (files.stat(path, st) && st.is_directory) return why = "that is a folder", false;
    if (!read_whole_file(files, path, bytes, st)) return why = "cannot be read from the archive", false;
    const DosDateTime t = dos_stamp(st.modified);
    stamp.date = t.date;
    stamp.time = t.time;
    return true;
}

}  // namespace vorlane
