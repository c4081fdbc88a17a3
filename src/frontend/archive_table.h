#pragma once
// The files of a zip or a CD image (ISO 9660), read through libarchive: what the
// archive holds, read once when it is opened, and the bytes of one file on demand.
// Everything read is bounded, so that a hostile archive (a zip bomb, a table of
// millions of names, names that climb out with "..", links, names DOS cannot tell
// apart) costs little and leaves out what it cannot hold, each with a notice.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_files.h"

namespace vorlane {

struct ArchiveEntry {
    bool is_directory = false;
    uint64_t size = 0;      // as the table says; reading stops at kLargestEntry
    CivilTime modified;     // local time as recorded (a CD's own, whatever the zone here)
    int64_t ordinal = -1;   // its place in the archive; -1: a folder only implied
};

class ArchiveTable {
public:
    static constexpr size_t kMostEntries = 65536;
    static constexpr size_t kLongestName = 1024;
    static constexpr size_t kDeepest = 32;
    static constexpr uint64_t kLargestEntry = uint64_t(64) << 20;

    // False with the reason when the file is no archive libarchive reads.
    bool open(const std::string& archive_path, std::string& error);
    const std::string& path() const { return path_; }
    // "" is the top folder; inner paths are '/'-separated, without a leading '/'.
    const ArchiveEntry* find(const std::string& inner) const;
    // The names in a folder, or null when it is none.
    const std::vector<std::string>* names_in(const std::string& inner) const;
    // The file's bytes; false when it cannot be read or is larger than kLargestEntry.
    bool read(const std::string& inner, std::vector<uint8_t>& out) const;
    // What was left out, one line each ("../x: a name outside the archive").
    const std::vector<std::string>& notices() const { return notices_; }

private:
    void add(const std::string& name, ArchiveEntry entry);
    std::string path_;
    std::map<std::string, ArchiveEntry> entries_;
    std::map<std::string, std::vector<std::string>> folders_;
    std::map<std::string, std::string> dos_taken_;  // folder + DOS name -> the name kept
    std::vector<std::string> notices_;
};

// Whether a file name names an archive the player opens as a folder (.zip, .iso).
bool is_archive_name(const std::string& name);

}  // namespace vorlane
