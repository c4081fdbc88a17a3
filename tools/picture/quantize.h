#pragma once
// Pictures in 16 colours: each pixel becomes the nearest colour of a palette, or
// with Floyd-Steinberg dithering, the error of each pixel spread over its neighbours.
#include <array>
#include <cstdint>
#include <vector>

namespace vorlane {

// 16 colours, 8-bit red, green, blue, by pixel value.
using Rgb = std::array<uint8_t, 3>;
using Palette16 = std::array<Rgb, 16>;

// The pixel value of the colour nearest to (r, g, b): smallest squared distance,
// the lowest value among equals.
int nearest_colour(const Palette16& palette, int r, int g, int b);

// width x height pixels of 3 bytes -> a pixel value each.
std::vector<uint8_t> quantize(const std::vector<uint8_t>& rgb, int width, int height,
                              const Palette16& palette, bool dither);

}  // namespace vorlane
