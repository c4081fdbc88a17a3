#pragma once
// From host key presses to the 16-bit key words a PC keyboard BIOS stores
// (scan code << 8 | character). Keys that type characters arrive as text input and
// become their code page 437 codes; the other keys (Enter, cursor and function keys,
// Ctrl and Alt combinations) are translated from the key press itself.
// Physical keys are given as USB HID usages (frontend/usb_keys.h; SDL's scan codes are
// these numbers), the layout's key as a key code whose letters are 'a' to 'z' (SDL's
// key codes, the page's KeyboardEvent.key): plain ints, so that no SDL is needed.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vorlane {

struct KeyMods {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;  // the left Alt key; right Alt is AltGr and types characters
    bool num_lock = false;
};

// The PC's own scan code (set 1) of a physical key, 0 for keys a PC keyboard lacks.
uint8_t pc_scan_code(int usb_key);

// The key word a press gives when it does not arrive as text, or nothing: for keys
// that type characters, for keys the BIOS ignores, and for combinations it drops.
// Ctrl+Break gives the word 0.
std::optional<uint16_t> key_word_for_press(int keycode, int usb_key, const KeyMods& mods);

// The code page 437 code of a Unicode character, or 0 when it has none.
uint8_t cp437_from_unicode(uint32_t code_point);

// Appends the key words of typed UTF-8 text: one per character that code page 437
// has (control characters and characters it lacks are dropped), each with the scan
// code of the key that typed it.
void key_words_for_text(std::string_view utf8, uint8_t scan, std::vector<uint16_t>& out);

}  // namespace vorlane
