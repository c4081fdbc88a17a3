#pragma once
// The host's files through POSIX calls.
#include <cstdint>

#include "platform/host_files.h"

namespace vorlane {

class PosixFiles : public HostFiles {
public:
    std::unique_ptr<HostFile> open(const std::string& path, HostOpen mode) override;
    bool stat(const std::string& path, HostStat& out) override;
    bool list(const std::string& folder, std::vector<std::string>& names) override;
    std::string canonical(const std::string& path) override;
    bool remove(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool sync_folder(const std::string& path) override;
    bool make_directory(const std::string& path) override;
    bool remove_directory(const std::string& path) override;
    CivilTime now() override;
    // The command interpreter is /bin/sh ("sh -c LINE", or interactive). A program
    // left running on its own is no child of the player's (nothing to reap).
    int start(const HostRun& r) override;
};

// Opens a regular file only, with open(2)'s flags: a folder (errno EISDIR), a FIFO, a
// device or a socket (ENXIO) is refused, and opening never waits. The descriptor, or -1.
int open_regular(const std::string& path, int flags);
// A regular file's bytes, up to `limit`. False with the reason: "that is a folder",
// "that is no regular file", or the system's.
bool read_regular_file(const std::string& path, std::string& bytes, std::string& reason,
                       size_t limit = SIZE_MAX);

}  // namespace vorlane
