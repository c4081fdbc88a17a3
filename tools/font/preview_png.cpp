// The preview: all 256 codes in a 16 x 16 grid, magnified, rows and columns labelled
// with their hexadecimal digit. Each glyph's box is tinted so its width shows; codes
// without a glyph are tinted red.
#include <algorithm>

#include "cell_font.h"
#include "frontend/screenshot.h"

namespace vorlane::fonttool {

namespace {

// 3 x 5 digits 0-F for the labels, one row per byte (bits 2..0, bit 2 leftmost).
const uint8_t kDigits[16][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2},
    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
};

// Draws a cell font as a labelled grid in an RGB buffer in memory and saves it as a PNG.
// write_preview_png sizes the grid from the widest glyph, then paints labels, lines, tinted boxes
// and ink in that order, later fills covering earlier ones. All painting goes through fill, which
// clips to the canvas; rgb must already hold three bytes for every pixel when it is called.
struct Canvas {
    int width, height;
    std::vector<uint8_t> rgb;
    void fill(int x, int y, int w, int h, uint32_t colour) {
        for (int yy = std::max(0, y); yy < std::min(height, y + h); ++yy)
            for (int xx = std::max(0, x); xx < std::min(width, x + w); ++xx) {
                uint8_t* p = &rgb[(size_t(yy) * size_t(width) + size_t(xx)) * 3];
                p[0] = uint8_t(colour >> 16);
                p[1] = uint8_t(colour >> 8);
                p[2] = uint8_t(colour);
            }
    }
};

}  // namespace

bool write_preview_png(const CellFont& font, const std::string& path, std::string& error) {
    int widest = 1;
    for (const CellGlyph& g : font.glyphs) widest = std::max(widest, g.width);
    // Keeps one very wide glyph from blowing up the whole grid; glyphs beyond 64 pixels are cut
    // off on the right.
    widest = std::min(widest, 64);
    const int scale = 3, label = 12;
    // The 2 extra font pixels leave a margin of one on each side: a widest glyph of 8 gives a
    // pitch of 30, with a 24-pixel box starting 3 pixels in.
    const int pitch_x = (widest + 2) * scale, pitch_y = (std::max(font.height, 1) + 2) * scale;
    Canvas c{label + 16 * pitch_x + 1, label + 16 * pitch_y + 1, {}};
    c.rgb.assign(size_t(c.width) * size_t(c.height) * 3, 0xFF);

    auto digit = [&](int d, int x, int y) {
        for (int r = 0; r < 5; ++r)
            for (int b = 0; b < 3; ++b)
                if (kDigits[d][r] & (4 >> b)) c.fill(x + b * 2, y + r * 2, 2, 2, 0x000080);
    };
    for (int i = 0; i < 16; ++i) {
        // A label is 6 x 10 pixels, as each digit dot is drawn 2 x 2, so taking off 3 and 5
        // centres it on its column or row.
        digit(i, label + i * pitch_x + pitch_x / 2 - 3, 1);
        digit(i, 2, label + i * pitch_y + pitch_y / 2 - 5);
    }
    // Sixteen cells need 17 lines; the last one falls on the extra pixel added to the canvas size.
    for (int i = 0; i <= 16; ++i) {
        c.fill(label + i * pitch_x, label, 1, 16 * pitch_y + 1, 0xA0A0A0);
        c.fill(label, label + i * pitch_y, 16 * pitch_x + 1, 1, 0xA0A0A0);
    }
    for (int code = 0; code < 256; ++code) {
        // The low hex digit picks the column and the high one the row: 0xE1 is in column 1, row
        // 14.
        int ox = label + (code % 16) * pitch_x + scale, oy = label + (code / 16) * pitch_y + scale;
        const CellGlyph& g = font.glyphs[size_t(code)];
        if (g.width == 0) {
            c.fill(ox, oy, widest * scale, font.height * scale, 0xFFE0E0);
            continue;
        }
        int shown = std::min(g.width, widest);
        c.fill(ox, oy, shown * scale, font.height * scale, 0xFFF4C0);
        for (int y = 0; y < font.height; ++y)
            for (int x = 0; x < shown; ++x)
                if (font.ink(code, x, y)) c.fill(ox + x * scale, oy + y * scale, scale, scale, 0);
    }

    std::string why;
    if (!write_png(path, c.rgb, c.width, c.height, &why)) {
        error = "cannot write " + path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace vorlane::fonttool
