/*
 * Keeps a file system in two sorted containers keyed by normalised absolute path: a map from files
 * to shared bytes and a set of folders. Methods that take a path pass it through normal() first,
 * so different spellings meet in one entry. An open handle shares its bytes with the map, so it
 * sees what other handles write and stays usable after its file is removed or renamed. A folder's
 * parent is in the set too, which add_folder relies on to stop early.
 */
#include "support/memory_files.h"

#include <algorithm>
#include <cstring>

namespace vorlane {

namespace {

// Several handles can share one file's bytes, but each has its own position and access rights.
class MemoryFile final : public HostFile {
public:
    MemoryFile(std::shared_ptr<MemoryFiles::Bytes> bytes, bool can_read, bool can_write)
        : bytes_(std::move(bytes)), can_read_(can_read), can_write_(can_write) {}

    int64_t read(uint8_t* buffer, int64_t count) override {
        if (!can_read_ || count < 0) return -1;
        const int64_t size = int64_t(bytes_->size());
        // The position may lie past the end after a seek; that reads 0 bytes, not an error. With
        // 10 bytes, position 8 and count 5, n is 2.
        const int64_t n = at_ >= size ? 0 : std::min(count, size - at_);
        if (n > 0) std::memcpy(buffer, bytes_->data() + at_, size_t(n));
        at_ += n;
        return n;
    }
    int64_t write(const uint8_t* buffer, int64_t count) override {
        if (!can_write_ || count < 0) return -1;
        if (count == 0) return 0;
        const size_t end = size_t(at_ + count);
        // A write that would pass the limit is refused whole: no bytes are stored and the position
        // stays.
        if (end > kLargest) return -1;
        // After a seek past the end, resize fills the gap with zeros.
        if (bytes_->size() < end) bytes_->resize(end);
        std::memcpy(bytes_->data() + at_, buffer, size_t(count));
        at_ += count;
        return count;
    }
    int64_t seek(int64_t offset, int whence) override {
        const int64_t base = whence == 0 ? 0 : whence == 1 ? at_ : int64_t(bytes_->size());
        // An unknown whence has taken the end as its base above, but is refused here before the
        // position changes. There is no upper limit, so a seek may go past the end.
        if (whence < 0 || whence > 2 || base + offset < 0) return -1;
        at_ = base + offset;
        return at_;
    }
    bool stat(HostStat& out) override {
        out = HostStat{false, bytes_->size(), CivilTime{1994, 3, 15, 10, 30, 0}};
        return true;
    }
    bool truncate_here() override {
        if (!can_write_) return false;
        // Cuts the file at the position, or extends it with zeros when the position is past the
        // end.
        bytes_->resize(size_t(at_));
        return true;
    }
    bool close() override { return true; }

private:
    static constexpr size_t kLargest = 1 << 24;  // a file that grows past this fails to
    std::shared_ptr<MemoryFiles::Bytes> bytes_;
    int64_t at_ = 0;
    bool can_read_, can_write_;
};

}  // namespace

// Folds a path part by part: "/c/./a//../B.TXT" gives "/c/B.TXT". A ".." at the root is dropped,
// so the result cannot climb above "/".
std::string MemoryFiles::normal(const std::string& path) {
    if (path.empty() || path[0] != '/') return std::string();
    std::vector<std::string> parts;
    size_t start = 1;
    // Runs one past the last character so that the final part, which has no '/' after it, is taken
    // as well.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        std::string part = path.substr(start, i - start);
        start = i + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    return out.empty() ? std::string("/") : out;
}

// Expects a path from normal(): "/c/A" gives "/c", and "/c" and "/" both give "/".
std::string MemoryFiles::parent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

void MemoryFiles::add_folder(const std::string& path) {
    // Climbs until a folder is already known. The root is in the set from the start, so the loop
    // ends there at the latest; a relative path adds nothing.
    for (std::string p = normal(path); !p.empty() && folders_.insert(p).second; p = parent(p)) {
    }
}

void MemoryFiles::add_file(const std::string& path, const Bytes& bytes) {
    const std::string p = normal(path);
    add_folder(parent(p));
    // Puts new bytes in the entry rather than overwriting the old ones, so a handle opened earlier
    // keeps the old contents.
    files_[p] = std::make_shared<Bytes>(bytes);
}

void MemoryFiles::add_file(const std::string& path, const std::string& bytes) {
    add_file(path, Bytes(bytes.begin(), bytes.end()));
}

const MemoryFiles::Bytes* MemoryFiles::find(const std::string& path) const {
    auto it = files_.find(normal(path));
    return it == files_.end() ? nullptr : it->second.get();
}

std::unique_ptr<HostFile> MemoryFiles::open(const std::string& path, HostOpen mode) {
    const std::string p = normal(path);
    auto it = files_.find(p);
    const bool creates = mode == HostOpen::Create || mode == HostOpen::CreateNew;
    if (creates) {
        // Creating needs an existing parent and a path that is not a folder; CreateNew also
        // refuses an existing file.
        if ((it != files_.end() && mode == HostOpen::CreateNew) || folders_.count(p) ||
            !folders_.count(parent(p)))
            return nullptr;
        if (it == files_.end()) it = files_.emplace(p, std::make_shared<Bytes>()).first;
        // Empties the shared bytes in place, so other open handles on this file see it become
        // empty too.
        it->second->clear();
        return std::make_unique<MemoryFile>(it->second, true, true);
    }
    if (it == files_.end()) return nullptr;
    // A mode other than Read and Write gets both rights here.
    return std::make_unique<MemoryFile>(it->second, mode != HostOpen::Write,
                                        mode != HostOpen::Read);
}

bool MemoryFiles::stat(const std::string& path, HostStat& out) {
    const std::string p = normal(path);
    if (folders_.count(p)) {
        out = HostStat{true, 0, now()};
        return true;
    }
    auto it = files_.find(p);
    if (it == files_.end()) return false;
    out = HostStat{false, it->second->size(), now()};
    return true;
}

bool MemoryFiles::list(const std::string& folder, std::vector<std::string>& names) {
    const std::string p = normal(folder);
    if (!folders_.count(p)) return false;
    // The closing '/' keeps "/cd" out of a listing of "/c".
    const std::string prefix = p == "/" ? p : p + "/";
    auto children = [&](auto& container) {
        // The keys are sorted, so those with the prefix stand together and the loop can break at
        // the first without it. Only direct children count: for "/c", "/c/SUB" gives "SUB" while
        // "/c/SUB/X" is passed over. When the root is listed, its own entry equals the prefix and
        // is left out by the size test.
        for (auto it = container.lower_bound(prefix); it != container.end(); ++it) {
            const std::string& name = [](auto& entry) -> const std::string& {
                if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, std::string>)
                    return entry;
                else
                    return entry.first;
            }(*it);
            if (name.compare(0, prefix.size(), prefix) != 0) break;
            if (name.size() > prefix.size() && name.find('/', prefix.size()) == std::string::npos)
                names.push_back(name.substr(prefix.size()));
        }
    };
    // Names are appended to what the caller passed, folders before files.
    children(folders_);
    children(files_);
    return true;
}

std::string MemoryFiles::canonical(const std::string& path) {
    const std::string p = normal(path);
    // A path that names nothing gives an empty string.
    return folders_.count(p) || files_.count(p) ? p : std::string();
}

bool MemoryFiles::remove(const std::string& path) {
    return files_.erase(normal(path)) == 1;
}

bool MemoryFiles::rename(const std::string& from, const std::string& to) {
    const std::string a = normal(from), b = normal(to);
    auto it = files_.find(a);
    // Only files can be renamed; an existing file at the target is replaced.
    if (it == files_.end() || folders_.count(b) || !folders_.count(parent(b))) return false;
    // Held here because erase ends the entry; this also lets a file be renamed to its own name
    // without loss.
    std::shared_ptr<Bytes> bytes = it->second;
    files_.erase(it);
    files_[b] = std::move(bytes);
    return true;
}

bool MemoryFiles::make_directory(const std::string& path) {
    const std::string p = normal(path);
    // Unlike add_folder, this makes one level only and fails when the parent is not there.
    if (p.empty() || folders_.count(p) || files_.count(p) || !folders_.count(parent(p)))
        return false;
    folders_.insert(p);
    return true;
}

bool MemoryFiles::remove_directory(const std::string& path) {
    const std::string p = normal(path);
    std::vector<std::string> names;
    // Refusing the root and folders with children keeps each remaining entry's parent in the set.
    if (p == "/" || !list(p, names) || !names.empty()) return false;
    return folders_.erase(p) == 1;
}

}  // namespace vorlane
