#pragma once
// The text-mode font: 256 glyphs of 16 rows, bit 7 leftmost, in <home>/textmode.fnt.
#include <string>

namespace vorlane {

class Machine;

constexpr const char* kTextFontFile = "textmode.fnt";

// Loads the font into the video hardware; false (glyphs stay blank) when the file is
// missing or not exactly 4096 bytes.
bool load_text_font(Machine& m, const std::string& home_folder);

}  // namespace vorlane
