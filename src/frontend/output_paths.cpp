#include "frontend/output_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorlane {

namespace {

std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

bool check_output_path(const std::string& what, const std::string& path, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "vorlane: " + what + " " + path + ": " + why;
        return false;
    };
    const std::string folder = folder_of(path);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return fail("there is no folder '" + folder + "'");
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail("that is a folder");
    // Rights alone do not tell (root, read-only mounts): a new file is tried.
    const std::string probe = path + ".part";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    if (errno == EEXIST) return true;  // left by an earlier run; writing replaces it
    return fail("the folder '" + folder + "' takes no new files (" + std::strerror(errno) + ")");
}

bool check_output_folder(const std::string& what, const std::string& folder, bool make,
                         std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "vorlane: " + what + " " + folder + ": " + why;
        return false;
    };
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 && (!make || ::mkdir(folder.c_str(), 0777) != 0))
        return fail(std::strerror(errno));
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return fail("not a folder that takes files");
    // As for files: rights alone do not tell, so a file is tried.
    const std::string probe = folder + "/.vorlane-write-check";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    if (errno == EEXIST) return true;
    return fail("not a folder that takes files (" + std::string(std::strerror(errno)) + ")");
}

}  // namespace vorlane
