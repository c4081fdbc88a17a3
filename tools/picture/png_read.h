#pragma once
// Reading a PNG (any of its colour types and depths) as 8-bit RGB.
#include <cstdint>
#include <string>
#include <vector>

namespace vorlane {

// False with the reason in error. Transparent parts are laid over black. A picture
// larger than max_width x max_height is refused before its pixels are read.
bool read_png_rgb(const std::string& path, int max_width, int max_height,
                  std::vector<uint8_t>& rgb, int& width, int& height, std::string& error);

}  // namespace vorlane
