#include "gfx/pcx_decoder.h"

#include <cstring>

namespace vorlane {

namespace {

uint16_t le16(const uint8_t* b) {
    return uint16_t(b[0] | b[1] << 8);
}

}  // namespace

PcxHeader parse_pcx_header(const uint8_t* bytes) {
    PcxHeader h;
    h.manufacturer = bytes[0];
    h.xmin = le16(bytes + 4);
    h.ymin = le16(bytes + 6);
    h.xmax = le16(bytes + 8);
    h.ymax = le16(bytes + 10);
    h.planes = bytes[65];
    h.bytes_per_line = le16(bytes + 66);
    return h;
}

bool pcx_geometry(const PcxHeader& h, bool sixteen_colours, int screen_width, int screen_height,
                  PcxGeometry& out) {
    if (h.manufacturer != kPcxManufacturer) return false;
    if (h.planes != 1 && !(h.planes == 4 && sixteen_colours)) return false;
    // Without bytes per line there is no scan line to decode (and no chunk size).
    const int b = h.bytes_per_line;
    if (b == 0) return false;
    // The width always fits the scan line: at most 8 * b pixels, and no more than 7
    // of them padding.
    int width = int(h.xmax) - int(h.xmin) + 1;
    if (width < 8 * b - 7) width = 8 * b - 7;
    if (width > 8 * b) width = 8 * b;
    const int height = int(h.ymax) - int(h.ymin) + 1;
    if (width > screen_width || height > screen_height) return false;

    out.width = width;
    out.height = height;
    out.planes = h.planes;
    out.bytes_per_line = b;
    const int rows = int(kPcxChunkBytes) / (b * h.planes);
    out.rows_per_chunk = rows < height ? 1 : rows;
    return true;
}

bool PcxInput::refill() {
    if (ended_) return false;
    const int n = source_.read(buffer_, int(sizeof buffer_));
    if (n <= 0) {
        ended_ = true;
        return false;
    }
    at_ = 0;
    filled_ = size_t(n) < sizeof buffer_ ? size_t(n) : sizeof buffer_;
    return true;
}

void PcxRunLength::decode(PcxInput& in, uint8_t* out, size_t n) {
    size_t i = 0;
    while (i < n) {
        if (count_ > 0) {
            const size_t k = count_ < n - i ? count_ : n - i;
            std::memset(out + i, value_, k);
            i += k;
            count_ = uint8_t(count_ - k);
            continue;
        }
        const uint8_t d = in.next();
        if (d > 0xC0) {
            count_ = uint8_t((d - 1) & 0x3F);
            value_ = in.next();
        } else {
            value_ = d;
        }
        out[i++] = value_;
    }
}

}  // namespace vorlane
