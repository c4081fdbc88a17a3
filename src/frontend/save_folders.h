#pragma once
// Where a course's saves go when its folder cannot be written: one folder a course
// below $XDG_DATA_HOME/vorlane/saves (or ~/.local/share/vorlane/saves), named after
// the course folder and a hash of its full path, so that two courses of the same
// name in different places keep apart.
#include <string>

namespace vorlane {

// The folder that holds the save folders; empty when neither place is known.
std::string save_root(const std::string& xdg_data_home, const std::string& home);
// ROOT/NAME-HASH: NAME the last component of the folder's path (letters, digits,
// '.', '-', '_' kept, others '_'), HASH 16 hex digits of FNV-1a over the whole path.
std::string course_save_folder(const std::string& root, const std::string& real_folder);
// Whether the player may make files in a folder.
bool folder_writable(const std::string& folder);

}  // namespace vorlane
