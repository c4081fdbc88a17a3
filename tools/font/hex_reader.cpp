// GNU unifont's .hex format: one glyph a line, "CODE:BITS", both in hexadecimal.
// 32 digits are an 8x16 glyph, 64 digits a 16x16 one; every glyph is 16 rows tall
// with the baseline two rows above the bottom.
#include <cctype>

#include "source_font.h"

namespace vorlane::fonttool {

// Reads one glyph per line into a 16-row bitmap, with the same ascent and descent for every font.
// Blank lines and lines starting with # are skipped; any other line must pass the shape check
// before its digits are converted, so the conversions cannot throw. A code that appears again
// replaces the earlier glyph.
bool read_hex(std::istream& in, SourceFont& font, std::string& error) {
    font.ascent = 14;
    font.descent = 2;
    font.name = "unifont";
    std::string line;
    int line_no = 0;
    while (std::getline(in, line)) {
        ++line_no;
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        size_t colon = line.find(':');
        std::string code = line.substr(0, colon);
        std::string bits = colon == std::string::npos ? "" : line.substr(colon + 1);
        // Six digits reach at most 0xFFFFFF, which fits the conversion; values above 0x10FFFF are
        // dropped afterwards without an error.
        bool ok = colon != std::string::npos && !code.empty() && code.size() <= 6 &&
                  (bits.size() == 32 || bits.size() == 64);
        for (char c : code + bits)
            if (!std::isxdigit(static_cast<unsigned char>(c))) ok = false;
        if (!ok) {
            error = "line " + std::to_string(line_no) + ": not CODE:BITS";
            return false;
        }
        uint32_t cp = uint32_t(std::stoul(code, nullptr, 16));
        if (cp > 0x10FFFF) continue;
        SourceGlyph g;
        // 32 digits over 16 rows are 2 digits, or 8 pixels, a row.
        g.width = g.advance = bits.size() == 32 ? 8 : 16;
        g.height = 16;
        g.y_offset = -2;
        g.pixels.assign(size_t(g.width) * 16, 0);
        int digits_per_row = g.width / 4;
        for (int row = 0; row < 16; ++row) {
            for (int d = 0; d < digits_per_row; ++d) {
                // In a 16-pixel glyph, row 1 and d 2 give digit 6 of the line, which fills columns
                // 8 to 11.
                int v = std::stoi(bits.substr(size_t(row * digits_per_row + d), 1), nullptr, 16);
                for (int b = 0; b < 4; ++b)
                    if (v & (8 >> b)) g.pixels[size_t(row * g.width + d * 4 + b)] = 1;
            }
        }
        font.glyphs[cp] = g;
    }
    if (font.glyphs.empty()) {
        error = "no glyphs";
        return false;
    }
    return true;
}

}  // namespace vorlane::fonttool
