// The .VRF font file: "GEM201" and a NUL, big-endian 16-bit numbers, a header with the
// cell height (byte 9), line advance (17) and character spacing (18), a table of 256
// word positions at byte 48, then glyph records of width, height and rows padded to
// whole 16-bit words.
#include <cstring>

#include "cell_font.h"

namespace vorlane::fonttool {

namespace {

constexpr char kMagic[7] = {'G', 'E', 'M', '2', '0', '1', '\0'};
constexpr size_t kTable = 48;
constexpr size_t kFirstRecord = 560;
// The player reads no more of a font file than this.
constexpr size_t kPlayerReadLimit = 16384;

void put16(std::vector<uint8_t>& out, size_t at, unsigned v) {
    out[at] = uint8_t(v >> 8);
    out[at + 1] = uint8_t(v);
}

unsigned get16(const std::vector<uint8_t>& in, size_t at) {
    return unsigned(in[at]) << 8 | in[at + 1];
}

}  // namespace

std::vector<uint8_t> encode_vrf(const CellFont& font, std::string& error) {
    if (font.height < 1 || font.height > 255 || font.line_advance < 0 || font.line_advance > 255 ||
        font.spacing < 0 || font.spacing > 255) {
        error = "cell height, line advance and spacing must be 0-255 (height at least 1)";
        return {};
    }
    std::vector<uint8_t> out(kFirstRecord + 4, 0);
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    out[9] = uint8_t(font.height);
    put16(out, 14, unsigned(font.ascent));
    out[17] = uint8_t(font.line_advance);
    out[18] = uint8_t(font.spacing);
    std::string name = font.name.substr(0, 28);  // bytes 19-47, NUL-terminated
    std::memcpy(out.data() + 19, name.data(), name.size());

    // Word 280 is a record of width 0 and height 0, shared by every code without a glyph.
    const unsigned kEmpty = kFirstRecord / 2;
    for (int code = 0; code < 256; ++code) {
        const CellGlyph& g = font.glyphs[size_t(code)];
        if (code == 0 || code == 255 || g.width == 0) {
            put16(out, kTable + 2 * size_t(code), kEmpty);
            continue;
        }
        if (g.width > 0xFFFF) {
            error = "glyph too wide";
            return {};
        }
        size_t at = out.size();
        if (at / 2 > 0xFFFF) {
            error = "font too large for 16-bit table entries";
            return {};
        }
        put16(out, kTable + 2 * size_t(code), unsigned(at / 2));
        size_t row_bytes = 2 * ((size_t(g.width) + 15) / 16);
        out.resize(at + 4 + row_bytes * size_t(font.height), 0);
        put16(out, at, unsigned(g.width));
        put16(out, at + 2, unsigned(font.height));
        for (int y = 0; y < font.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (font.ink(code, x, y))
                    out[at + 4 + size_t(y) * row_bytes + size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
    }
    if (out.size() > kPlayerReadLimit) {
        error = "font is " + std::to_string(out.size()) + " bytes; the player reads only " +
                std::to_string(kPlayerReadLimit);
        return {};
    }
    return out;
}

bool decode_vrf(const std::vector<uint8_t>& bytes, CellFont& font, std::vector<int>& damaged,
                std::string& error) {
    damaged.clear();
    if (bytes.size() < kFirstRecord) {
        error = "too short for a font header and glyph table";
        return false;
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "no GEM201 magic";
        return false;
    }
    font = CellFont{};
    font.height = bytes[9];
    font.ascent = int(get16(bytes, 14));
    font.line_advance = bytes[17];
    font.spacing = bytes[18];
    for (size_t i = 19; i < kTable && bytes[i]; ++i) font.name += char(bytes[i]);

    for (int code = 1; code < 255; ++code) {
        size_t at = size_t(get16(bytes, kTable + 2 * size_t(code))) * 2;
        if (at + 4 > bytes.size()) {
            damaged.push_back(code);
            continue;
        }
        unsigned width = get16(bytes, at);
        unsigned height = get16(bytes, at + 2);
        if (width == 0) continue;
        size_t row_bytes = 2 * ((size_t(width) + 15) / 16);
        if (at + 4 + row_bytes * height > bytes.size()) {
            damaged.push_back(code);
            continue;
        }
        // A record taller or shorter than the cell is drawn against the cell's top.
        CellGlyph& g = font.glyphs[size_t(code)];
        g.width = int(width);
        g.pixels.assign(size_t(width) * size_t(font.height), 0);
        for (unsigned y = 0; y < height && y < unsigned(font.height); ++y)
            for (unsigned x = 0; x < width; ++x)
                if (bytes[at + 4 + y * row_bytes + x / 8] & (0x80 >> (x % 8)))
                    g.pixels[size_t(y) * width + x] = 1;
    }
    return true;
}

std::vector<uint8_t> encode_text_mode(const CellFont& font, std::string& error) {
    if (font.height != 16) {
        error =
            "the text-mode font needs a cell 16 pixels high, not " + std::to_string(font.height);
        return {};
    }
    std::vector<uint8_t> out(256 * 16, 0);
    for (int code = 0; code < 256; ++code) {
        const CellGlyph& g = font.glyphs[size_t(code)];
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8 && x < g.width; ++x)
                if (font.ink(code, x, y)) out[size_t(code * 16 + y)] |= uint8_t(0x80 >> x);
    }
    return out;
}

}  // namespace vorlane::fonttool
