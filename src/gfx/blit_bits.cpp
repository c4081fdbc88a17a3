/*
 * Draws a one-bit image by giving the graphics controller the colour and feeding the image bytes
 * to its bit mask. The registers are set once up front, then each screen byte to be changed gets a
 * mask, a read and a write, in that order, and the registers are reset at the end. The early
 * return for an empty or unreadable size comes before the first port write, so the controller
 * stays as it was.
 */
#include "gfx/blit_bits.h"

#include "platform/memory.h"
#include "player/player.h"

namespace vorlane {
namespace {

constexpr uint16_t kSequencer = 0x3C4;
constexpr uint16_t kGraphicsController = 0x3CE;
constexpr uint8_t kMapMask = 2;
constexpr uint8_t kSetReset = 0, kEnableSetReset = 1, kFunctionSelect = 3, kModeRegister = 5,
                  kColourDontCare = 7, kBitMask = 8;
constexpr int kBytesPerRow = 80;
constexpr uint16_t kVideoSegment = 0xA000;

}  // namespace

BitImageSize bit_image_size(const uint8_t* image, size_t size) {
    if (!image || size < 4) return {};
    return {image[0] | image[1] << 8, image[2] | image[3] << 8};
}

void blit_bits(Player& p, int x, int y, const uint8_t* image, size_t size, int value, int mode) {
    const BitImageSize s = bit_image_size(image, size);
    if (s.width == 0 || s.height == 0) return;
    Machine& m = p.m;
    auto gc = [&](uint8_t index, uint8_t v) { m.out16(kGraphicsController, index | v << 8); };

    gc(kSetReset, uint8_t(value));
    gc(kEnableSetReset, 0x0F);
    gc(kFunctionSelect, mode == 3 ? 0x18 : 0x00);
    gc(kModeRegister, 0x08);
    gc(kColourDontCare, 0xFF);
    m.out16(kSequencer, kMapMask | 0xFF << 8);

    const int row_bytes = (s.width + 7) / 8;
    const int shift = x & 7;
    const int first_column = x >> 3;  // rounds down, also left of the screen
    const int columns = (shift + s.width + 7) / 8;
    const int last_bits = s.width & 7;
    // Drops the padding bits after the last pixel: width 11 leaves 3 bits, and 0xFF00 >> 3 cut to
    // a byte is 0xE0.
    const uint8_t last_mask = last_bits ? uint8_t(0xFF00 >> last_bits) : 0xFF;
    const int max_y = p.video.screen_max_y;
    for (int r = 0; r < s.height; ++r) {
        const int py = y + r;
        if (py < 0 || py > max_y) continue;
        const size_t row = 4 + size_t(r) * row_bytes;
        unsigned carry = 0;
        for (int k = 0; k < columns; ++k) {
            unsigned bits = 0;
            if (k < row_bytes && row + k < size) {
                bits = image[row + k];
                if (k == row_bytes - 1) bits &= last_mask;
            }
            const uint8_t mask = uint8_t(carry | bits >> shift);
            // The bits pushed out on the right start the next column: with shift 3, byte 0xFF
            // gives mask 0x1F here and carry 0xE0. With shift 0 the carry is 0.
            carry = (bits << (8 - shift)) & 0xFF;
            const int column = first_column + k;
            if (mask == 0 || column < 0 || column >= kBytesPerRow) continue;
            gc(kBitMask, mask);
            const uint32_t address = linear(kVideoSegment, uint16_t(py * kBytesPerRow + column));
            // Pixels outside the bit mask are written from the latches, so skipping the read would
            // put another byte's pixels here.
            m.memory.write8(address, m.memory.read8(address));  // the read loads the latches
        }
    }

    m.out16(kSequencer, kMapMask | 0x0F << 8);
    gc(kSetReset, 0);
    gc(kEnableSetReset, 0);
    gc(kFunctionSelect, 0);
    gc(kModeRegister, 0);
    gc(kColourDontCare, 0x0F);
    gc(kBitMask, 0xFF);
}

}  // namespace vorlane
