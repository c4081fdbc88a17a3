/*
 * Reads a PCX header, decides whether and in what chunks the picture can be drawn, and expands its
 * run-length data. pcx_geometry takes the decision, while pcx_not_shown puts the reasons into
 * words and calls it for the size check. For the pixels, PcxRunLength pulls bytes from PcxInput,
 * which refills its buffer from a PcxSource. Both keep state between calls, so one picture needs
 * the same pair from start to end.
 */
#include "gfx/pcx_decoder.h"

#include <cstring>

namespace vorlane {

namespace {

uint16_t le16(const uint8_t* b) {
    return uint16_t(b[0] | b[1] << 8);
}

// The width always fits the scan line: at most 8 * b pixels, and no more than 7 of
// them padding.
int line_width(const PcxHeader& h) {
    const int b = h.bytes_per_line;
    const int width = int(h.xmax) - int(h.xmin) + 1;
    return width < 8 * b - 7 ? 8 * b - 7 : width > 8 * b ? 8 * b : width;
}

}  // namespace

PcxHeader parse_pcx_header(const uint8_t* bytes) {
    PcxHeader h;
    h.manufacturer = bytes[0];
    h.bits_per_pixel = bytes[3];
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
    const int width = line_width(h);
    // Zero or negative heights pass the size check, so callers must cope with a picture without
    // rows.
    const int height = int(h.ymax) - int(h.ymin) + 1;
    if (width > screen_width || height > screen_height) return false;

    out.width = width;
    out.height = height;
    out.planes = h.planes;
    out.bytes_per_line = b;
    const int rows = int(kPcxChunkBytes) / (b * h.planes);
    // With 4 planes of 80 bytes, 51 rows fit a chunk, so a 350-row picture goes row by row. When
    // everything fits, the value may exceed the height, and the drawing loop cuts it down.
    out.rows_per_chunk = rows < height ? 1 : rows;
    return true;
}

namespace {

// What the common kinds of picture that are none of the two shown are called.
struct PcxKind {
    uint8_t planes, bits;
    const char* words;
};
constexpr PcxKind kOtherKinds[] = {
    {3, 8, "24-bit colour (3 planes of 8 bits)"},
    {4, 8, "32-bit colour (4 planes of 8 bits)"},
    {1, 8, "256 colours (8 bits a pixel)"},
    {1, 4, "16 colours in one plane (4 bits a pixel)"},
    {1, 2, "4 colours (2 bits a pixel)"},
    {3, 1, "8 colours (3 planes)"},
};

std::string by(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

}  // namespace

std::string pcx_not_shown(const PcxHeader& h, bool sixteen_colours, int screen_width,
                          int screen_height) {
    if (h.manufacturer != kPcxManufacturer) return "not a PCX file (its first byte is not 10)";
    const bool one_bit = h.bits_per_pixel == 1;
    // pcx_geometry does not look at the bits per pixel, so a one-plane picture of 8 bits gets a
    // reason here and is still drawn.
    if (!one_bit || (h.planes != 1 && h.planes != 4)) {
        std::string kind = std::to_string(h.planes) + " planes of " +
                           std::to_string(h.bits_per_pixel) + " bits a pixel";
        for (const PcxKind& k : kOtherKinds)
            if (k.planes == h.planes && k.bits == h.bits_per_pixel) kind = k.words;
        return kind +
               "; the player shows pictures of 1 bit a pixel: 2 colours (1 plane) or 16 (4 "
               "planes, in EGA and VGA modes)";
    }
    if (h.planes == 4 && !sixteen_colours)
        return "16 colours (4 planes), which only EGA and VGA modes show";
    if (h.bytes_per_line == 0) return "its header gives no bytes per line";
    const int height = int(h.ymax) - int(h.ymin) + 1;
    if (height <= 0) return "its header gives no rows (ymax is below ymin)";
    PcxGeometry g;
    // The tests above have ruled out the other grounds for refusal, so false can only mean the
    // size here.
    if (!pcx_geometry(h, sixteen_colours, screen_width, screen_height, g))
        return by(line_width(h), height) + " pixels, larger than the screen (" +
               by(screen_width, screen_height) + ")";
    return std::string();
}

bool PcxInput::refill() {
    // The end is remembered, so the source is not read again after it. at_ and filled_ stay equal,
    // which keeps next() returning 0xFF.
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
            // A run longer than the space left is split: with 4 repeats owed and 2 bytes free, 2
            // are written and 2 wait for the next call.
            const size_t k = count_ < n - i ? count_ : n - i;
            std::memset(out + i, value_, k);
            i += k;
            count_ = uint8_t(count_ - k);
            continue;
        }
        const uint8_t d = in.next();
        if (d > 0xC0) {
            // One repeat is written at the bottom of this pass, so the count is one less: 0xC5
            // leaves 4 owed and 0xC1 none. Past the end of the file, 0xFF pairs give runs of 0xFF,
            // so a short file still fills the output.
            count_ = uint8_t((d - 1) & 0x3F);
            value_ = in.next();
        } else {
            value_ = d;
        }
        out[i++] = value_;
    }
}

}  // namespace vorlane
