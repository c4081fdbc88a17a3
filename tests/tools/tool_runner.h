/*
 * Runs a tool through the shell in a temporary folder and hands back its exit status and both
 * output streams. A ScratchDir owns its folder from constructor to destructor; run() sends the
 * streams into two files there and reads them back with read_file(), so the next run in the same
 * folder overwrites them.
 */
#pragma once
// Runs the built tools and the player as a user would, in a scratch folder of its own.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace vorlane {

struct RunResult {
    // Stays -1 when the shell did not end by exiting.
    int exit_code = -1;
    std::string out, err;
};

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the function returns.
    std::ofstream(p, std::ios::binary) << bytes;
}

class ScratchDir {
public:
    ScratchDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("vorlane-tools-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code form reports a failure instead of throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Runs "bin/TOOL ARGS" from the build tree inside this folder.
    RunResult run(const std::string& tool, const std::string& args) const {
        std::string bin = std::string(VORLANE_BINARY_DIR) + "/bin/" + tool;
        std::string command =
            "cd '" + path_.string() + "' && '" + bin + "' " + args + " > .stdout 2> .stderr";
        RunResult r;
        int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code itself, so the macros have to unpack
        // it.
        r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read_file(path_ / ".stdout");
        r.err = read_file(path_ / ".stderr");
        return r;
    }

private:
    std::filesystem::path path_;
};

}  // namespace vorlane
