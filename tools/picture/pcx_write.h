#pragma once
// A 16-colour PCX file of four bit planes, as the player shows it on EGA and VGA:
// version 5, run-length coded, each scan line its planes in turn (plane 0, the
// pixel value's lowest bit, first), the palette in the header for other readers.
#include <cstdint>
#include <vector>

#include "quantize.h"

namespace vorlane {

// pixels: width x height pixel values 0-15.
std::vector<uint8_t> encode_pcx16(const std::vector<uint8_t>& pixels, int width, int height,
                                  const Palette16& palette);

}  // namespace vorlane
