#pragma once
// The worker's files (emscripten's in-memory file system through the POSIX calls),
// telling the page about every file the course writes, renames or removes, so that
// the page can keep the course's saves across visits.
#include "frontend/posix_files.h"

namespace vorlane {

class WebFiles : public PosixFiles {
public:
    std::unique_ptr<HostFile> open(const std::string& path, HostOpen mode) override;
    bool remove(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;
};

}  // namespace vorlane
