#include "pcx_write.h"

#include <algorithm>

namespace vorlane {

namespace {

void put16(std::vector<uint8_t>& out, size_t at, int v) {
    out[at] = uint8_t(v & 0xFF);
    out[at + 1] = uint8_t(v >> 8 & 0xFF);
}

// Runs of up to 63 equal bytes as a count byte (0xC0 + n) and the byte; a single byte
// below 0xC0 stands for itself. Runs end with the plane's line.
void encode_line(const std::vector<uint8_t>& line, std::vector<uint8_t>& out) {
    for (size_t i = 0; i < line.size();) {
        size_t n = 1;
        while (i + n < line.size() && line[i + n] == line[i] && n < 63) ++n;
        if (n > 1 || line[i] >= 0xC0) out.push_back(uint8_t(0xC0 | n));
        out.push_back(line[i]);
        i += n;
    }
}

}  // namespace

std::vector<uint8_t> encode_pcx16(const std::vector<uint8_t>& pixels, int width, int height,
                                  const Palette16& palette) {
    // The player takes exactly as many bytes a plane's line as the width needs.
    const int bytes_per_line = (width + 7) / 8;
    std::vector<uint8_t> out(128, 0);
    out[0] = 10;  // manufacturer
    out[1] = 5;   // version
    out[2] = 1;   // run-length coded
    out[3] = 1;   // bits per pixel and plane
    put16(out, 8, width - 1);
    put16(out, 10, height - 1);
    put16(out, 12, 72);
    put16(out, 14, 72);
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) out[16 + i * 3 + c] = palette[i][c];
    out[65] = 4;  // planes
    put16(out, 66, bytes_per_line);
    put16(out, 68, 1);  // a colour palette
    std::vector<uint8_t> line(bytes_per_line);
    for (int y = 0; y < height; ++y)
        for (int plane = 0; plane < 4; ++plane) {
            std::fill(line.begin(), line.end(), 0);
            for (int x = 0; x < width; ++x)
                if (pixels[size_t(y) * width + x] >> plane & 1)
                    line[x / 8] |= uint8_t(0x80 >> (x % 8));
            encode_line(line, out);
        }
    return out;
}

}  // namespace vorlane
