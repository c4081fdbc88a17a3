#include "gfx/area_images.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "player/draw_state.h"
#include "player/player.h"

namespace vorlane {
namespace {

struct Shape {
    int w = 0, h = 0;
    size_t bytes_per_plane_row = 0, row_bytes = 0;
};

// The image's shape from its header; false when it does not fit its buffer.
bool shape_of(int planes, const uint8_t* image, size_t capacity, Shape& s) {
    if (!image || planes < 1 || capacity < 4) return false;
    s.w = image[0] | image[1] << 8;
    s.h = image[2] | image[3] << 8;
    s.bytes_per_plane_row = size_t(s.w + 7) / 8;
    s.row_bytes = size_t(planes) * s.bytes_per_plane_row;
    return image_bytes(planes, uint32_t(s.w), uint32_t(s.h)) <= capacity;
}

bool pixel_bit(const uint8_t* row, int i) {
    return row[i >> 3] & (0x80 >> (i & 7));
}

void set_bit(uint8_t* row, int i, bool on) {
    const uint8_t bit = uint8_t(0x80 >> (i & 7));
    row[i >> 3] = on ? uint8_t(row[i >> 3] | bit) : uint8_t(row[i >> 3] & ~bit);
}

// Rotates the w pixels of one plane row right by s (0 < s < w); the padding bits of
// the last byte stay as they are.
void rotate_row_right(uint8_t* row, int w, int s, std::vector<bool>& bits) {
    bits.resize(size_t(w));
    for (int i = 0; i < w; ++i) bits[size_t(i)] = pixel_bit(row, i);
    for (int i = 0; i < w; ++i) set_bit(row, (i + s) % w, bits[size_t(i)]);
}

// A shift of d repeated one pixel at a time over n places is one rotation by d mod n.
int wrap(int d, int n) {
    const int r = d % n;
    return r < 0 ? r + n : r;
}

}  // namespace

uint32_t image_bytes(int planes, uint32_t w, uint32_t h) {
    return 4 + uint32_t(planes) * ((w + 7) / 8) * h;
}

int uniform_margin(Player& p, int x1, int y1, int x2, int y2, int c) {
    int count = 0;
    while (x1 <= x2 && y1 <= y2) {
        for (int x = x1; x <= x2; ++x) {
            if (pixel_colour(p, x, y1) != c || pixel_colour(p, x, y2) != c) return count;
        }
        for (int y = y1 + 1; y < y2; ++y) {
            if (pixel_colour(p, x1, y) != c || pixel_colour(p, x2, y) != c) return count;
        }
        ++count, ++x1, ++y1, --x2, --y2;
    }
    return 0;
}

void solid_image(int planes, int value, uint8_t* image, size_t capacity) {
    Shape s;
    if (!shape_of(planes, image, capacity, s)) return;
    uint8_t* row = image + 4;
    for (int r = 0; r < s.h; ++r) {
        for (int plane = 0; plane < planes; ++plane, row += s.bytes_per_plane_row) {
            std::memset(row, (value >> plane) & 1 ? 0xFF : 0x00, s.bytes_per_plane_row);
        }
    }
}

void rotate_image(int planes, int dx, int dy, uint8_t* image, size_t capacity) {
    Shape s;
    if (!shape_of(planes, image, capacity, s)) return;
    uint8_t* pixels = image + 4;
    if (s.w > 1 && wrap(dx, s.w) != 0) {
        std::vector<bool> bits;
        const size_t plane_rows = size_t(s.h) * size_t(planes);
        for (size_t k = 0; k < plane_rows; ++k) {
            rotate_row_right(pixels + k * s.bytes_per_plane_row, s.w, wrap(dx, s.w), bits);
        }
    }
    if (s.h > 1 && wrap(dy, s.h) != 0) {
        // Down by d: the last d rows come to the top, all planes of a row together.
        const size_t down = size_t(wrap(dy, s.h));
        std::rotate(pixels, pixels + (size_t(s.h) - down) * s.row_bytes,
                    pixels + size_t(s.h) * s.row_bytes);
    }
}

}  // namespace vorlane
