#pragma once
// Keys by name, as input scripts write them, and the BIOS key words they stand for
// (scan code high, character low) on a US keyboard.
#include <cstdint>
#include <string>

namespace vorlane {

// The key word of a key name: Enter, Esc, Tab, Backspace, Space, F1-F12, Up, Down,
// Left, Right, Home, End, PgUp, PgDn, Ins, Del, Ctrl+Break, Ctrl+A-Z, Alt+A-Z,
// Shift+, Ctrl+ and Alt+ F1-F12, Alt+0-9, Alt+-, Alt+=, Shift+Tab, Ctrl+ Enter,
// Backspace, Home, End, PgUp, PgDn, Left and Right (any case), one character (UTF-8,
// bare or in quotes), or a key word in hex (0x1C0D). False when unknown.
bool key_word(const std::string& name, uint16_t& word);
// The key word of a code page 437 character typed on a US keyboard.
uint16_t key_of_char(uint8_t c);
// The name key_word reads back as `word`: a key's name, Ctrl+X, Alt+X, a character in
// quotes ('a', '"'), or the word in hex (0x1C0D).
std::string key_name(uint16_t word);
// ASCII letters compared without their case.
bool equals_ignoring_case(const std::string& a, const char* b);

}  // namespace vorlane
