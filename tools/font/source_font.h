#pragma once
// A bitmap font as read from a BDF or unifont .hex file, before it becomes a .VRF.
#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace vorlane::fonttool {

struct SourceGlyph {
    int advance = 0;                 // pixels the pen moves (DWIDTH)
    int width = 0, height = 0;       // bitmap box
    int x_offset = 0, y_offset = 0;  // box origin relative to the pen on the baseline
    std::vector<uint8_t> pixels;     // width * height, one byte per pixel, top row first

    bool ink(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)] != 0; }
};

struct SourceFont {
    std::string name;
    std::string copyright;
    int ascent = 0;                          // pixels above the baseline
    int descent = 0;                         // pixels below it
    std::map<uint32_t, SourceGlyph> glyphs;  // by Unicode code point

    const SourceGlyph* find(uint32_t code) const {
        auto it = glyphs.find(code);
        return it == glyphs.end() ? nullptr : &it->second;
    }
};

// The largest bitmap box a source glyph may have; larger ones make the file invalid.
constexpr int kMaxSourceGlyph = 256;

// Both readers return false with a message when the text is not a font they understand.
// Glyphs whose encoding is not Unicode-like (negative, or beyond U+10FFFF) are skipped.
bool read_bdf(std::istream& in, SourceFont& font, std::string& error);
bool read_hex(std::istream& in, SourceFont& font, std::string& error);

// Reads either kind, chosen by the file name's ending (".hex" is unifont, all else BDF).
bool read_source_font(const std::string& path, SourceFont& font, std::string& error);

}  // namespace vorlane::fonttool
