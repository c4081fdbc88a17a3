#pragma once
// Writing what the screen shows as a PNG file at the mode's native size.
#include <cstdint>
#include <string>
#include <vector>

namespace vorlane {

class Machine;

// False when the file cannot be written, with the system's reason in `reason` if given.
bool save_screenshot(Machine& m, const std::string& host_path, std::string* reason = nullptr);
// width x height pixels of 3 bytes; false when the file cannot be written.
bool write_png(const std::string& host_path, const std::vector<uint8_t>& rgb, int width,
               int height, std::string* reason = nullptr);

}  // namespace vorlane
