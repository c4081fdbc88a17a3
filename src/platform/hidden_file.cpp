/*
 * Builds random names in the folder and hands each to the caller's callback, which does the actual
 * creating. A taken name leads to another try, while any other failure ends the search at once.
 */
#include "platform/hidden_file.h"

#include <random>

namespace vorlane {

namespace {
constexpr int kHiddenAttempts = 16;  // names tried before a hidden file fails
}  // namespace

std::string make_hidden_file(const std::string& folder,
                             const std::function<HiddenTry(const std::string& path)>& create) {
    std::random_device entropy;
    // An empty folder gives a bare relative name, and a trailing slash is not doubled.
    const std::string prefix = folder + (folder.empty() || folder.back() == '/' ? "" : "/");
    for (int attempt = 0; attempt < kHiddenAttempts; ++attempt) {
        std::string host = prefix + ".vorlane-save-";
        for (int i = 0; i < 12; ++i) host += "abcdefghijklmnopqrstuvwxyz0123456789"[entropy() % 36];
        switch (create(host)) {
            case HiddenTry::Made:
                return host;
            case HiddenTry::Taken:
                continue;
            case HiddenTry::Failed:
                return std::string();
        }
    }
    // Reached when every try found its name taken.
    errno = EEXIST;
    return std::string();
}

}  // namespace vorlane
