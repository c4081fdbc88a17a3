#pragma once
// One-bit images straight into EGA/VGA video memory through the graphics controller.
#include <cstddef>
#include <cstdint>

namespace vorlane {

struct Player;

// The one-bit image layout: width and height in pixels (16 bits each, little-endian),
// then height rows of ceil(width / 8) bytes, bit 7 the leftmost pixel.
struct BitImageSize {
    int width = 0;
    int height = 0;
};
BitImageSize bit_image_size(const uint8_t* image, size_t size);

// 16-colour displays: every pixel under a 1 bit of the image at (x, y) takes the pixel
// value `value` (mode 3: is XORed with it); pixels under 0 bits stay. Pixels off the
// screen and image bytes past `size` are left out. The controller is back in its
// neutral state afterwards.
void blit_bits(Player& p, int x, int y, const uint8_t* image, size_t size, int value, int mode);

}  // namespace vorlane
