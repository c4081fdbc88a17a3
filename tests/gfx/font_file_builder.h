#pragma once
// .VRF font files for tests, written field by field: big-endian words, the table of
// word positions at 48, glyph records with rows padded to whole words.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vorlane {

struct TestGlyph {
    int width = 0;
    std::vector<std::string> rows;  // '#' ink, anything else blank; one string per row
};

class FontFileBuilder {
public:
    int cell_height = 8;
    int line_advance = 10;
    int spacing = 1;
    uint16_t value14 = 0x1234;
    std::map<int, TestGlyph> glyphs;  // codes without an entry get the empty record

    // A glyph of `width` columns, every row full, as tall as the cell.
    FontFileBuilder& solid(int code, int width) {
        TestGlyph g;
        g.width = width;
        g.rows.assign(size_t(cell_height), std::string(size_t(width), '#'));
        glyphs[code] = g;
        return *this;
    }
    FontFileBuilder& glyph(int code, int width, std::vector<std::string> rows) {
        glyphs[code] = TestGlyph{width, std::move(rows)};
        return *this;
    }

    std::string build() const {
        std::string f(560, '\0');
        f.replace(0, 7, std::string("GEM201\0", 7));
        f[9] = char(cell_height);
        put(f, 14, value14);
        f[17] = char(line_advance);
        f[18] = char(spacing);
        size_t empty = f.size();
        f.append(4, '\0');
        for (int c = 0; c < 256; ++c) put(f, 48 + 2 * size_t(c), uint16_t(empty / 2));
        for (const auto& [code, g] : glyphs) {
            put(f, 48 + 2 * size_t(code), uint16_t(f.size() / 2));
            size_t at = f.size();
            size_t row_bytes = 2 * ((size_t(g.width) + 15) / 16);
            f.append(4 + row_bytes * g.rows.size(), '\0');
            put(f, at, uint16_t(g.width));
            put(f, at + 2, uint16_t(g.rows.size()));
            for (size_t r = 0; r < g.rows.size(); ++r)
                for (size_t x = 0; x < g.rows[r].size(); ++x)
                    if (g.rows[r][x] == '#')
                        f[at + 4 + r * row_bytes + x / 8] =
                            char(uint8_t(f[at + 4 + r * row_bytes + x / 8]) | (0x80 >> (x % 8)));
        }
        return f;
    }

    static void put(std::string& f, size_t at, uint16_t v) {
        f[at] = char(v >> 8);
        f[at + 1] = char(v & 0xFF);
    }
};

}  // namespace vorlane
