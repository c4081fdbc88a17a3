#pragma once
// The host's file system held in memory, for fuzzing: no disk traffic, nothing left
// behind, and every run starts from the same files. Paths are absolute and use '/';
// there are no links, so canonical() only folds "." and "..". Programs never start.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/host_files.h"

namespace vorlane {

class MemoryFiles : public HostFiles {
public:
    using Bytes = std::vector<uint8_t>;

    void add_folder(const std::string& path);  // with every folder above it
    void add_file(const std::string& path, const Bytes& bytes);
    void add_file(const std::string& path, const std::string& bytes);
    // The file's bytes, or null when there is none.
    const Bytes* find(const std::string& path) const;

    std::unique_ptr<HostFile> open(const std::string& path, HostOpen mode) override;
    bool stat(const std::string& path, HostStat& out) override;
    bool list(const std::string& folder, std::vector<std::string>& names) override;
    std::string canonical(const std::string& path) override;
    bool remove(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool make_directory(const std::string& path) override;
    bool remove_directory(const std::string& path) override;
    CivilTime now() override { return CivilTime{1994, 3, 15, 10, 30, 0}; }
    int start(const HostRun&) override { return -1; }

private:
    static std::string normal(const std::string& path);  // "" for a relative path
    static std::string parent(const std::string& path);

    std::map<std::string, std::shared_ptr<Bytes>> files_;
    std::set<std::string> folders_{"/"};
};

}  // namespace vorlane
