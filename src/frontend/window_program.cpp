/*
 * Finds the window program by the path of the running executable and replaces this process with
 * it. Control comes back only on failure, which is reported on the error stream.
 */
#include "frontend/window_program.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/headless.h"

namespace vorlane {

namespace {

// The window program lies in this program's own folder, in the build as installed.
std::string window_program_path() {
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::string();
    const std::string exe(buffer, size_t(n));
    // The slash is kept, so the name can follow directly.
    return exe.substr(0, exe.find_last_of('/') + 1) + "vorlane-window";
}

}  // namespace

int exec_window_program(char** argv) {
    const std::string path = window_program_path();
    if (!path.empty()) ::execv(path.c_str(), argv);
    std::fprintf(stderr, "vorlane: cannot start the window (%s: %s); --headless runs without one\n",
                 path.empty() ? "vorlane-window" : path.c_str(),
                 path.empty() ? "this program's folder is unknown" : std::strerror(errno));
    return kExitUsage;
}

}  // namespace vorlane
