/*
 * Merges one or more source fonts into a single table of 256 glyphs in code page 437 order.
 * build_cell_font takes the cell's metrics from the first font, then for codes 1 to 255 finds a
 * glyph, draws it into a box of the cell's height and, for proportional fonts, trims its blank
 * columns. Code 0 is left without a glyph.
 */
#include "cell_font.h"

#include <algorithm>

#include "cp437.h"

namespace vorlane::fonttool {

namespace {

// Box drawing and block elements meet their neighbours above and below, so when they
// come from a font with another cell height they are stretched, not only aligned.
bool joins_vertically(uint32_t cp) {
    return cp >= 0x2500 && cp <= 0x259F;
}

bool whitespace(uint32_t cp) {
    return cp == 0x20 || cp == 0xA0;
}

struct Found {
    const SourceFont* font = nullptr;
    const SourceGlyph* glyph = nullptr;
    uint32_t code_point = 0;
};

Found find_glyph(const std::vector<SourceFont>& sources, uint32_t cp) {
    for (uint32_t wanted : {cp, cp437_substitute(cp)}) {
        if (wanted == 0) continue;
        for (const SourceFont& f : sources)
            if (const SourceGlyph* g = f.find(wanted)) return {&f, g, cp};
    }
    return {};
}

// The glyph in a box as wide as it reaches (advance, or beyond where the bitmap
// overhangs), its rows set against the target cell.
CellGlyph place(const Found& found, const CellFont& cell, bool stretch) {
    const SourceGlyph& g = *found.glyph;
    // With advance 8, x_offset -1 and width 10, left is -1 and right is 9: the box is 10 wide and
    // bitmap column 0 lands in box column 0.
    int left = std::min(0, g.x_offset);
    int right = std::max(g.advance, g.x_offset + g.width);
    CellGlyph out;
    out.width = std::max(1, right - left);
    out.pixels.assign(size_t(out.width) * size_t(cell.height), 0);

    int src_height = found.font->ascent + found.font->descent;
    // Row in the source font's cell of the bitmap's top row.
    int src_top = found.font->ascent - (g.y_offset + g.height);
    // Unstretched rows line up on the baseline: with cell ascent 14 and source ascent 12, target
    // row 2 shows source row 0. Stretched ones are centred and repeat the edge rows: 14 rows in a
    // cell of 16 shift by 1, so row 0 repeats source row 0 and row 15 repeats source row 13,
    // carrying vertical lines to the cell's edges.
    auto source_row = [&](int target_row) {
        if (!stretch) return target_row - (cell.ascent - found.font->ascent);
        int shift = (cell.height - src_height) / 2;
        return std::clamp(target_row - shift, 0, src_height - 1);
    };
    for (int y = 0; y < cell.height; ++y) {
        int sy = source_row(y) - src_top;
        if (sy < 0 || sy >= g.height) continue;
        for (int x = 0; x < g.width; ++x)
            if (g.ink(x, sy))
                out.pixels[size_t(y) * size_t(out.width) + size_t(x + g.x_offset - left)] = 1;
    }
    return out;
}

void trim(CellGlyph& g, int height, int empty_width) {
    int first = g.width, last = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.pixels[size_t(y) * size_t(g.width) + size_t(x)]) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    if (last < 0) {
        // At least 1, because width 0 marks a code without a glyph.
        g.width = std::max(1, empty_width);
        g.pixels.assign(size_t(g.width) * size_t(height), 0);
        return;
    }
    int w = last - first + 1;
    // The width is also the row stride, so narrowing a glyph means copying its rows into a new
    // buffer.
    std::vector<uint8_t> px(size_t(w) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < w; ++x)
            px[size_t(y * w + x)] = g.pixels[size_t(y) * size_t(g.width) + size_t(first + x)];
    g.width = w;
    g.pixels = std::move(px);
}

}  // namespace

CellFont build_cell_font(const std::vector<SourceFont>& sources, const BuildOptions& options,
                         std::vector<int>& missing) {
    CellFont cell;
    missing.clear();
    if (sources.empty()) return cell;
    const SourceFont& primary = sources.front();
    cell.name = options.name.empty() ? primary.name : options.name;
    cell.ascent = primary.ascent;
    cell.height = primary.ascent + primary.descent;
    // Only negative values ask for the default; an explicit 0 is kept.
    cell.line_advance = options.line_advance >= 0 ? options.line_advance : cell.height;
    cell.spacing = options.spacing >= 0 ? options.spacing : (options.proportional ? 1 : 0);

    for (int code = 1; code < 256; ++code) {
        uint32_t cp = kCp437Glyphs[code];
        if (code == kSharpSAlias && !options.strict_cp437) cp = 0x00DF;
        Found found = find_glyph(sources, cp);
        if (!found.glyph) {
            missing.push_back(code);
            continue;
        }
        bool stretch =
            joins_vertically(cp) && found.font->ascent + found.font->descent != cell.height;
        CellGlyph g = place(found, cell, stretch);
        // Box drawing and block glyphs keep their side columns, or lines would no longer meet the
        // neighbouring cell.
        if (options.proportional && !joins_vertically(cp)) {
            int empty =
                options.space_width >= 0 ? options.space_width : (found.glyph->advance + 1) / 2;
            if (whitespace(cp) || g.width > 0) trim(g, cell.height, empty);
        }
        cell.glyphs[size_t(code)] = std::move(g);
    }
    return cell;
}

}  // namespace vorlane::fonttool
