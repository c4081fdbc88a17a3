#pragma once
// A new file under a hidden name beside the one it is to replace: ".vorlane-save-" and
// twelve random letters, made only where no file has that name (a leading '.' makes no
// DOS name and hides the file from a listing). Saves and every file a host writes are
// made this way, then synced and renamed into place.
#include <cerrno>
#include <functional>
#include <string>

namespace vorlane {

// What one try to make the file gave.
enum class HiddenTry : unsigned char { Made, Taken, Failed };

// Tries fresh names in `folder` with `create` (which must fail on an existing name,
// links included) until one is made. The host path made, or empty, with errno kept
// from the call that failed.
std::string make_hidden_file(const std::string& folder,
                             const std::function<HiddenTry(const std::string& path)>& create);

}  // namespace vorlane
