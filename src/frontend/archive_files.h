#pragma once
// Host files with zips and CD images as read-only folders: a path that runs through
// an archive file ("/shelf/physik.zip/KURS/A.VRC") names the file inside it. Every
// other path goes to the host's files unchanged.
#include <memory>
#include <string>
#include <vector>

#include "course/course_format.h"
#include "frontend/archive_table.h"
#include "platform/host_files.h"

namespace vorlane {

class ArchiveFiles : public HostFiles {
public:
    explicit ArchiveFiles(HostFiles& host) : host_(host) {}

    // When a path runs through an archive file (.zip, .iso): opens it once, and gives
    // the path with the archive's canonical host path in front. Otherwise the path
    // unchanged. False with the reason when the archive cannot be read.
    bool open_path(const std::string& path, std::string& out, std::string& error);
    // Whether a path lies in an archive opened here (the archive itself included).
    bool in_archive(const std::string& path) const {
        std::string inner;
        return inside(path, inner) != nullptr;
    }
    // What the archives opened so far left out, each line once.
    std::vector<std::string> take_notices();

    std::unique_ptr<HostFile> open(const std::string& path, HostOpen mode) override;
    bool stat(const std::string& path, HostStat& out) override;
    bool list(const std::string& folder, std::vector<std::string>& names) override;
    std::string canonical(const std::string& path) override;
    bool remove(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool sync_folder(const std::string& path) override;
    bool make_directory(const std::string& path) override;
    bool remove_directory(const std::string& path) override;
    CivilTime now() override { return host_.now(); }
    int start(const HostRun& r) override { return host_.start(r); }

private:
    static constexpr size_t kKeptBytes = size_t(64) << 20;  // files read, kept for again
    // The archive a path lies in and the path inside it; null when in none.
    const ArchiveTable* inside(const std::string& path, std::string& inner) const;
    HostFiles& host_;
    std::vector<std::unique_ptr<ArchiveTable>> archives_;
    size_t notices_taken_ = 0;
    struct Kept {
        std::string path;
        std::shared_ptr<const std::vector<uint8_t>> bytes;
    };
    std::vector<Kept> kept_;
    size_t kept_bytes_ = 0;
};

// What the owners' tools read: the whole file at a path (through an archive too) and
// what it says of itself; false when it cannot be read.
bool read_whole_file(HostFiles& files, const std::string& path, std::vector<uint8_t>& bytes,
                     HostStat& st);
// A course file named on a tool's command line (in an archive too): its bytes and
// its time stamp as DOS shows it; false with the reason ("that is a folder").
bool read_course_file(ArchiveFiles& files, const std::string& given, std::vector<uint8_t>& bytes,
                      DosStamp& stamp, std::string& why);

}  // namespace vorlane
