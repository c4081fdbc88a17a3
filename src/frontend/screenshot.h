#pragma once
// Writing what the screen shows as a PNG file.
#include <string>

namespace vorlane {

class Machine;

// False when the file cannot be written.
bool save_screenshot(Machine& m, const std::string& host_path);

}  // namespace vorlane
