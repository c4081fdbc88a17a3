#pragma once
// Output files (screenshots, sound, anything a run writes on the host) are checked
// before the course starts, so that a run never goes for minutes and then loses
// what it was asked to write.
#include <string>

namespace vorlane {

// True when a file can be written at `path`: its folder exists and takes new files
// (tried with the hidden file that is written first). Otherwise false with
// "vorlane: WHAT PATH: REASON" in error, WHAT naming the option or script line.
bool check_output_path(const std::string& what, const std::string& path, std::string& error);

// True when `folder` is a folder that takes new files (tried with a file), made first
// when `make` is set and it does not exist. Otherwise false with
// "vorlane: WHAT FOLDER: REASON" in error.
bool check_output_folder(const std::string& what, const std::string& folder, bool make,
                         std::string& error);

}  // namespace vorlane
