/*
 * Builds the path of a course's save folder from strings alone and asks the system only whether a
 * folder can be written. Nothing is created here.
 */
#include "frontend/save_folders.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace vorlane {

namespace {
constexpr size_t kLongestName = 40;
}

std::string save_root(const std::string& xdg_data_home, const std::string& home) {
    // A relative value is passed over, and HOME is tried next.
    if (!xdg_data_home.empty() && xdg_data_home[0] == '/')
        return xdg_data_home + "/vorlane/saves";
    if (!home.empty() && home[0] == '/') return home + "/.local/share/vorlane/saves";
    return std::string();
}

std::string course_save_folder(const std::string& root, const std::string& real_folder) {
    uint64_t h = 1469598103934665603ull;
    // Hashes the path before trailing slashes go, so "/k" and "/k/" differ; callers must keep to
    // one spelling.
    for (unsigned char c : real_folder) h = (h ^ c) * 1099511628211ull;
    std::string path = real_folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::string name;
    for (char c : path.substr(path.find_last_of('/') + 1)) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        name += kept ? c : '_';
    }
    if (name.size() > kLongestName) name.resize(kLongestName);
    // "/" leaves no name and gives "course"; ".kurs" gives "course.kurs", which is not hidden.
    if (name.empty() || name[0] == '.') name = "course" + name;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return root + "/" + name + "-" + hex;
}

bool folder_writable(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace vorlane
