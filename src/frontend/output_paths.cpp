#include "frontend/output_paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "frontend/output_file.h"

namespace vorlane {

namespace {

// Rights alone do not tell whether a file can be made (root, read-only mounts), so the
// hidden file a write makes first is made and removed again. The system's reason, or
// empty on success.
std::string try_new_file(const std::string& path) {
    OutputFile probe;
    return probe.open(path) ? std::string() : probe.error();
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
    const std::string why = try_new_file(path);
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
    const std::string why = try_new_file(folder + "/probe");
    return why.empty() || fail("not a folder that takes files (" + why + ")");
}

}  // namespace vorlane
