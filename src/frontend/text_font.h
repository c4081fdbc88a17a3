#pragma once
// The text-mode font: 256 glyphs of 16 rows, bit 7 leftmost, in <home>/textmode.fnt.
#include <array>
#include <cstdint>
#include <string>

namespace vorlane {

class Machine;

constexpr const char* kTextFontFile = "textmode.fnt";

// Reads the font's 4096 bytes; false when the file is missing or not that long.
bool read_text_font(const std::string& home_folder, std::array<uint8_t, 4096>& font);
// Loads the font into the video hardware; false (glyphs stay blank) when the file is
// missing or not exactly 4096 bytes.
bool load_text_font(Machine& m, const std::string& home_folder);

}  // namespace vorlane
