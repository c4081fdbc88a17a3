#pragma once
// Code page 437, the character set of courses, fonts and the text screen, and the
// UTF-8 that hosts, input scripts and course sources are written in.
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlane {

// What every code shows on screen, as Unicode: 0x01-0x1F and 0x7F are the PC's
// symbols (smileys, arrows, the house), 0 stays 0.
extern const uint32_t kCp437Glyphs[256];

// The byte of a Unicode character, -1 when the code page lacks it. Below 0x80 every
// code is itself, control characters included.
int cp437_byte(uint32_t code_point);
// The Unicode character of a byte, as text: below 0x80 every code is itself.
uint32_t cp437_char(uint8_t byte);

// One UTF-8 character at s[i], moving i past it; -1 for a malformed, overlong or
// surrogate sequence (i then stands after the bytes looked at).
long decode_utf8(std::string_view s, size_t& i);
void append_utf8(std::string& out, uint32_t code_point);
// False when the text is malformed or holds a character the code page lacks.
bool utf8_to_cp437(std::string_view utf8, std::string& out);
// The bytes as UTF-8 text, each byte as cp437_char shows it (0 stays 0).
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace vorlane
