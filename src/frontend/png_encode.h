#pragma once
// A PNG file in memory without libpng, for builds that have none (the browser): 8-bit
// RGB, the image data in stored (uncompressed) deflate blocks. Larger than a
// compressed file, but any PNG reader takes it.
#include <cstdint>
#include <vector>

namespace vorlane {

// width x height pixels of 3 bytes; empty when the size does not fit the pixels.
std::vector<uint8_t> encode_png_rgb(const std::vector<uint8_t>& rgb, int width, int height);

}  // namespace vorlane
