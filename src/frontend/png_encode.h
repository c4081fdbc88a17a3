#pragma once
// PNG files in memory, written by the project itself: RGB pictures for builds without
// libpng (the browser), and the screen's palette pictures everywhere. The image data
// is deflated with zlib where the build has it, in stored (uncompressed) deflate
// blocks otherwise: larger, but any PNG reader takes it.
#include <cstdint>
#include <vector>

namespace vorlane {

struct IndexedFrame;

// A 4-bit palette PNG of the frame; empty when the pixels do not fill its size.
std::vector<uint8_t> encode_png_indexed(const IndexedFrame& frame);

// width x height pixels of 3 bytes; empty when the size does not fit the pixels.
std::vector<uint8_t> encode_png_rgb(const std::vector<uint8_t>& rgb, int width, int height);

}  // namespace vorlane
