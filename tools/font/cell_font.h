#pragma once
// A font as the player sees it: 256 glyphs of one common height, each with its own
// width; what a .VRF file holds.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "source_font.h"

namespace vorlane::fonttool {

struct CellGlyph {
    int width = 0;                // 0: the code has no glyph
    std::vector<uint8_t> pixels;  // width * cell height, one byte per pixel, top row first
};

struct CellFont {
    std::string name;
    int height = 0;        // cell height in pixels
    int ascent = 0;        // rows above the baseline
    int line_advance = 0;  // distance between text lines
    int spacing = 0;       // extra pixels after every glyph
    std::array<CellGlyph, 256> glyphs;

    bool ink(int code, int x, int y) const {
        const CellGlyph& g = glyphs[size_t(code)];
        return g.pixels[size_t(y) * size_t(g.width) + size_t(x)] != 0;
    }
};

struct BuildOptions {
    bool proportional = false;  // trim empty columns left and right of each glyph
    int spacing = -1;           // -1: 1 when proportional, else 0
    int line_advance = -1;      // -1: the cell height
    int space_width = -1;       // width of glyphs without ink when trimming; -1: half the advance
    bool strict_cp437 = false;  // keep the peseta sign at 0x9E instead of ß
    std::string name;
};

// Glyphs come from the first font that has the code point (or a stand-in); the first
// font sets the cell. Codes whose character no font has stay without a glyph and are
// listed in `missing`.
CellFont build_cell_font(const std::vector<SourceFont>& sources, const BuildOptions& options,
                         std::vector<int>& missing);

// The .VRF file of a cell font. Empty when a dimension does not fit the format.
std::vector<uint8_t> encode_vrf(const CellFont& font, std::string& error);

// Reads a .VRF file; codes whose table entry or record lies outside the bytes, or whose
// record is cut short, get no glyph and are listed in `damaged`. False when the file is
// not a font at all (too short for the header and table, or without the magic).
bool decode_vrf(const std::vector<uint8_t>& bytes, CellFont& font, std::vector<int>& damaged,
                std::string& error);

// 256 glyphs of 16 rows of one byte, bit 7 leftmost: the text-mode character set.
std::vector<uint8_t> encode_text_mode(const CellFont& font, std::string& error);

// A grid of all 256 codes, magnified, for a person to look at.
bool write_preview_png(const CellFont& font, const std::string& path, std::string& error);

}  // namespace vorlane::fonttool
