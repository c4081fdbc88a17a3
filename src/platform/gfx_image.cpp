// get_image and put_image in the library's image layout.
#include <algorithm>
#include <cstring>

#include "platform/gfx.h"
#include "platform/machine.h"

namespace vorlane {

namespace {

// Each side is stored in two header bytes, so 65535 is the largest that fits.
constexpr uint32_t kMaxSide = 0xFFFF;

// Keeps coordinates in 16-bit range, so a difference between two of them is at most 65535 and
// cannot overflow an int.
int clamp16(int v) {
    return std::clamp(v, -32768, 32767);
}

// Byte k of a scan line, 0 beyond its ends.
uint8_t line_byte(const uint8_t* line, int stride, int k) {
    return k >= 0 && k < stride ? line[k] : 0;
}

}  // namespace

// Takes corners in either order, both inclusive. With 4 planes, a 10 by 2 image needs 4 + 4 * 2 *
// 2 = 20 bytes; outside graphics mode just the 4 header bytes remain. 0 means a side is too long,
// as from -32768 to 32767, which is 65536 pixels.
uint32_t Gfx::image_size(int x1, int y1, int x2, int y2) const {
    const uint32_t w = uint32_t(std::abs(clamp16(x2) - clamp16(x1))) + 1;
    const uint32_t h = uint32_t(std::abs(clamp16(y2) - clamp16(y1))) + 1;
    if (w > kMaxSide || h > kMaxSide) return 0;
    const uint32_t planes = graphics() ? uint32_t(video().shape().planes) : 0;
    return 4 + planes * ((w + 7) / 8) * h;
}

bool Gfx::get_image(int x1, int y1, int x2, int y2, uint8_t* buffer, size_t capacity) {
    const uint32_t size = image_size(x1, y1, x2, y2);
    if (size == 0 || !buffer || capacity < size) return false;
    // The same clamp as in image_size, so the bytes written below match the size checked against
    // capacity.
    x1 = clamp16(x1), x2 = clamp16(x2), y1 = clamp16(y1), y2 = clamp16(y2);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    buffer[0] = uint8_t(w), buffer[1] = uint8_t(w >> 8);
    buffer[2] = uint8_t(h), buffer[3] = uint8_t(h >> 8);
    if (!graphics()) return true;

    const int bpr = (w + 7) / 8, stride = video().shape().bytes_per_line;
    // For negative x1 both still agree: -3 gives base -1 and shift 5, which is bit 5 of the byte
    // left of the line.
    const int shift = x1 & 7, base = x1 >> 3;
    // Keeps the used bits of a row's last byte: w = 10 gives 0xC0, w = 16 gives 0xFF.
    const uint8_t last_mask = uint8_t(0xFF << ((8 - w % 8) % 8));
    uint8_t* out = buffer + 4;
    for (int r = 0; r < h; ++r) {
        const int y = y1 + r;
        for (int p = 0; p < planes(); ++p, out += bpr) {
            // Rows off the screen are stored as zeros; the loop header still advances out, so
            // later rows keep their place.
            if (y < 0 || y >= height()) {
                std::memset(out, 0, size_t(bpr));
                continue;
            }
            const uint8_t* line = row(p, y);
            if (shift == 0 && base >= 0 && base + bpr <= stride) {
                std::memcpy(out, line + base, size_t(bpr));
            } else {
                for (int i = 0; i < bpr; ++i) {
                    const uint8_t b0 = line_byte(line, stride, base + i);
                    const uint8_t b1 = line_byte(line, stride, base + i + 1);
                    // With shift 3, the low five bits of b0 are followed by the top three of b1.
                    out[i] = shift ? uint8_t(b0 << shift | b1 >> (8 - shift)) : b0;
                }
            }
            out[bpr - 1] &= last_mask;
        }
    }
    return true;
}

void Gfx::put_image(int x, int y, const uint8_t* buffer, size_t length, PutAction action) {
    if (!graphics() || !buffer || length < 4 || uint8_t(action) > uint8_t(PutAction::Xor)) return;
    const int w = buffer[0] | buffer[1] << 8, h = buffer[2] | buffer[3] << 8;
    const int bpr = (w + 7) / 8;
    const size_t row_bytes = size_t(planes()) * bpr;
    // A width of 0 ends here, before the division by row_bytes.
    if (row_bytes == 0) return;
    // A short buffer draws just its complete rows: with 4 bytes per row, a length of 14 gives two.
    const int rows = int(std::min<size_t>(size_t(h), (length - 4) / row_bytes));
    x = clamp16(x), y = clamp16(y);

    const int stride = video().shape().bytes_per_line;
    const int shift = x & 7, base = x >> 3;
    const int last_x = x + w - 1;
    const int first_byte = std::max(base, 0), last_byte = std::min(last_x >> 3, stride - 1);
    if (first_byte > last_byte) return;
    // Rows above the screen are skipped in the source too: y = -5 starts at row 5.
    const int top = std::max(0, -y), bottom = std::min(rows, height() - y);
    for (int r = top; r < bottom; ++r) {
        for (int p = 0; p < planes(); ++p) {
            const uint8_t* src = buffer + 4 + size_t(r) * row_bytes + size_t(p) * bpr;
            auto source = [&](int k) { return k >= 0 && k < bpr ? src[k] : uint8_t(0); };
            uint8_t* line = row(p, y + r);
            for (int j = first_byte; j <= last_byte; ++j) {
                const int i = j - base;
                uint8_t v =
                    shift ? uint8_t(source(i - 1) << (8 - shift) | source(i) >> shift) : source(i);
                // The mask selects the image's pixels within this byte. For x = 10 and w = 4, byte
                // 1 gets 0x3F & 0xFC = 0x3C, which is pixels 10 to 13.
                uint8_t m = 0xFF;
                if (8 * j < x) m &= uint8_t(0xFF >> (x - 8 * j));
                if (8 * j + 7 > last_x) m &= uint8_t(0xFF << (8 * j + 7 - last_x));
                uint8_t& d = line[j];
                switch (action) {
                    case PutAction::ReplaceInverted:
                        v = uint8_t(~v);
                        [[fallthrough]];
                    case PutAction::Replace:
                        d = uint8_t((d & ~m) | (v & m));
                        break;
                    case PutAction::Or:
                        d |= uint8_t(v & m);
                        break;
                    case PutAction::Xor:
                        d ^= uint8_t(v & m);
                        break;
                    case PutAction::And:
                        // Ones outside the mask leave the neighbouring pixels unchanged.
                        d &= uint8_t(v | ~m);
                        break;
                }
            }
        }
    }
    video().touch();
}

}  // namespace vorlane
