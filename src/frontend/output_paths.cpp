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

// Rights alone do not tell whether a file can be made (root, read-only mounts), so a
// new file is tried and removed again. A probe left by an earlier run counts as
// writable: writing replaces it. Otherwise the system's reason, or empty on success.
std::string try_new_file(const std::string& probe) {
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        return std::string();
    }
    return errno == EEXIST ? std::string() : std::string(std::strerror(errno));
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
    const std::string why = try_new_file(path + ".part");
    return why.empty() || fail("the folder '" + folder + "' takes no new files (" + why + ")");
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
    const std::string why = try_new_file(folder + "/.vorlane-write-check");
    return why.empty() || fail("not a folder that takes files (" + why + ")");
}

}  // namespace vorlane
