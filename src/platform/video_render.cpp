// What the screen shows, read straight out of video memory: palette indices packed two
// a byte (what a palette PNG stores), and RGB expanded from them for the hosts.
#include <cstring>

#include "platform/video.h"

namespace vorlane {

namespace {

// The eight pixels of a video memory byte, bit 7 leftmost, as eight nibbles of a
// big-endian word with the bit in each nibble's lowest place: OR-ing the four planes'
// words shifted by their plane number gives the pixels' palette indices.
struct Spread {
    uint32_t word[256];
    constexpr Spread() : word() {
        for (int b = 0; b < 256; ++b) {
            uint32_t w = 0;
            for (int k = 0; k < 8; ++k)
                if (b >> (7 - k) & 1) w |= 1u << (28 - 4 * k);
            word[b] = w;
        }
    }
};
constexpr Spread kSpread;

inline void put_be32(uint8_t* out, uint32_t w) {
    out[0] = uint8_t(w >> 24);
    out[1] = uint8_t(w >> 16);
    out[2] = uint8_t(w >> 8);
    out[3] = uint8_t(w);
}

void set_colour(IndexedFrame& f, int index, uint32_t colour6) {
    for (int c = 0; c < 3; ++c) f.palette[size_t(index) * 3 + c] = rgb8(colour6 >> (8 * c) & 0x3F);
}

}  // namespace

void Video::render_indexed(IndexedFrame& out) {
    const ScreenShape s = shape();
    out.width = s.width;
    out.height = s.height;
    out.pixels.resize(size_t(out.row_bytes()) * out.height);
    if (mode_ == ScreenMode::Text)
        render_text(out);
    else if (s.planes == 4)
        render_planar(out);
    else
        render_mono(out);
}

void Video::render_planar(IndexedFrame& out) {
    out.colours = 16;
    for (int i = 0; i < 16; ++i) set_colour(out, i, palette_[i]);
    const int bytes = shape_.bytes_per_line;
    uint8_t* dst = out.pixels.data();
    for (int y = 0; y < out.height; ++y) {
        const uint32_t row = uint32_t(y) * bytes;
        const uint8_t *p0 = &planes_[0][row], *p1 = &planes_[1][row];
        const uint8_t *p2 = &planes_[2][row], *p3 = &planes_[3][row];
        for (int bx = 0; bx < bytes; ++bx, dst += 4)
            put_be32(dst, kSpread.word[p0[bx]] | kSpread.word[p1[bx]] << 1 |
                              kSpread.word[p2[bx]] << 2 | kSpread.word[p3[bx]] << 3);
    }
}

void Video::render_mono(IndexedFrame& out) {
    out.colours = 2;
    set_colour(out, 0, 0x000000);
    set_colour(out, 1, 0x3F3F3F);
    uint8_t* dst = out.pixels.data();
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* line = scan_line(0, y);
        for (int bx = 0; bx < shape_.bytes_per_line; ++bx, dst += 4)
            put_be32(dst, kSpread.word[line[bx]]);
    }
}

// Attribute: foreground in bits 0-3, background in bits 4-6 (bit 7 blinks on real
// hardware; the still picture shows the character). Characters 0xC0-0xDF repeat their
// eighth column into the ninth so that box-drawing lines join.
void Video::render_text(IndexedFrame& out) {
    out.colours = 16;
    for (int i = 0; i < 16; ++i) set_colour(out, i, palette_[i]);
    const uint8_t* text = mono_.data() + (text_base() - 0xB0000);
    uint8_t line[kTextColumns * kCellWidth];
    for (int row = 0; row < kTextRows; ++row)
        for (int gy = 0; gy < kCellHeight; ++gy) {
            for (int col = 0; col < kTextColumns; ++col) {
                const uint8_t ch = text[(row * kTextColumns + col) * 2];
                const uint8_t attr = text[(row * kTextColumns + col) * 2 + 1];
                const uint8_t fg = attr & 15, bg = attr >> 4 & 7;
                const bool wide = ch >= 0xC0 && ch <= 0xDF;
                const uint8_t bits = font_[ch * kCellHeight + gy];
                uint8_t* cell = line + col * kCellWidth;
                for (int gx = 0; gx < 8; ++gx) cell[gx] = (bits >> (7 - gx) & 1) ? fg : bg;
                cell[8] = wide && (bits & 1) ? fg : bg;
            }
            uint8_t* dst = out.pixels.data() + size_t(row * kCellHeight + gy) * out.row_bytes();
            for (int x = 0; x < out.width; x += 2) *dst++ = uint8_t(line[x] << 4 | line[x + 1]);
        }
}

void Video::render_rgb(std::vector<uint8_t>& out, int& width, int& height) {
    IndexedFrame frame;
    render_indexed(frame);
    width = frame.width;
    height = frame.height;
    out.resize(size_t(width) * height * 3);
    // Each byte of indices gives two pixels: six bytes of RGB, looked up at once.
    uint8_t pair[256][6];
    for (int b = 0; b < 256; ++b) {
        std::memcpy(pair[b], &frame.palette[size_t(b >> 4) * 3], 3);
        std::memcpy(pair[b] + 3, &frame.palette[size_t(b & 15) * 3], 3);
    }
    uint8_t* dst = out.data();
    for (uint8_t b : frame.pixels) {
        std::memcpy(dst, pair[b], 6);
        dst += 6;
    }
}

}  // namespace vorlane
