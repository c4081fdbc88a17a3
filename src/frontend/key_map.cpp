#include "frontend/key_map.h"

#include <array>

#include "platform/cp437.h"

#if VORLANE_HAVE_SDL
#include <SDL.h>
#endif

namespace vorlane {

uint8_t cp437_from_unicode(uint32_t cp) {
    // Only what a key can type: no control characters, no DEL.
    if (cp < 0x20 || cp == 0x7F) return 0;
    int b = cp437_byte(cp);
    return b < 0 ? 0 : uint8_t(b);
}

void key_words_for_text(std::string_view utf8, uint8_t scan, std::vector<uint16_t>& out) {
    for (size_t i = 0; i < utf8.size();) {
        long cp = decode_utf8(utf8, i);
        if (cp < 0) continue;
        if (uint8_t code = cp437_from_unicode(uint32_t(cp)))
            out.push_back(uint16_t(scan << 8 | code));
    }
}

#if VORLANE_HAVE_SDL

namespace {

struct ScanRow {
    SDL_Scancode key;
    uint8_t scan;
};

// Physical keys and their PC scan codes.
constexpr ScanRow kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_KP_ENTER, 0x1C},
    {SDL_SCANCODE_KP_DIVIDE, 0x35},
    {SDL_SCANCODE_HOME, 0x47},
    {SDL_SCANCODE_UP, 0x48},
    {SDL_SCANCODE_PAGEUP, 0x49},
    {SDL_SCANCODE_LEFT, 0x4B},
    {SDL_SCANCODE_RIGHT, 0x4D},
    {SDL_SCANCODE_END, 0x4F},
    {SDL_SCANCODE_DOWN, 0x50},
    {SDL_SCANCODE_PAGEDOWN, 0x51},
    {SDL_SCANCODE_INSERT, 0x52},
    {SDL_SCANCODE_DELETE, 0x53},
};

// The words of keys that type no character, alone and with Shift, Ctrl or Alt
// (0: the BIOS stores nothing for that combination).
struct WordRow {
    SDL_Scancode key;
    uint16_t plain, shift, ctrl, alt;
};

constexpr WordRow kWords[] = {
    {SDL_SCANCODE_ESCAPE, 0x011B, 0x011B, 0x011B, 0},
    {SDL_SCANCODE_RETURN, 0x1C0D, 0x1C0D, 0x1C0A, 0},
    {SDL_SCANCODE_KP_ENTER, 0x1C0D, 0x1C0D, 0x1C0A, 0},
    {SDL_SCANCODE_BACKSPACE, 0x0E08, 0x0E08, 0x0E7F, 0},
    {SDL_SCANCODE_TAB, 0x0F09, 0x0F00, 0, 0},
    {SDL_SCANCODE_SPACE, 0, 0, 0x3920, 0x3920},  // alone or with Shift: typed text
    {SDL_SCANCODE_F1, 0x3B00, 0x5400, 0x5E00, 0x6800},
    {SDL_SCANCODE_F2, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {SDL_SCANCODE_F3, 0x3D00, 0x5600, 0x6000, 0x6A00},
    {SDL_SCANCODE_F4, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {SDL_SCANCODE_F5, 0x3F00, 0x5800, 0x6200, 0x6C00},
    {SDL_SCANCODE_F6, 0x4000, 0x5900, 0x6300, 0x6D00},
    {SDL_SCANCODE_F7, 0x4100, 0x5A00, 0x6400, 0x6E00},
    {SDL_SCANCODE_F8, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {SDL_SCANCODE_F9, 0x4300, 0x5C00, 0x6600, 0x7000},
    {SDL_SCANCODE_F10, 0x4400, 0x5D00, 0x6700, 0x7100},
    {SDL_SCANCODE_HOME, 0x4700, 0x4700, 0x7700, 0},
    {SDL_SCANCODE_UP, 0x4800, 0x4800, 0, 0},
    {SDL_SCANCODE_PAGEUP, 0x4900, 0x4900, 0x8400, 0},
    {SDL_SCANCODE_LEFT, 0x4B00, 0x4B00, 0x7300, 0},
    {SDL_SCANCODE_RIGHT, 0x4D00, 0x4D00, 0x7400, 0},
    {SDL_SCANCODE_END, 0x4F00, 0x4F00, 0x7500, 0},
    {SDL_SCANCODE_DOWN, 0x5000, 0x5000, 0, 0},
    {SDL_SCANCODE_PAGEDOWN, 0x5100, 0x5100, 0x7600, 0},
    {SDL_SCANCODE_INSERT, 0x5200, 0x5200, 0, 0},
    {SDL_SCANCODE_DELETE, 0x5300, 0x5300, 0, 0},
};

// The keypad without Num Lock (or with Shift while it is on) is the cursor keys.
constexpr std::pair<SDL_Scancode, SDL_Scancode> kKeypadAsCursor[] = {
    {SDL_SCANCODE_KP_7, SDL_SCANCODE_HOME},   {SDL_SCANCODE_KP_8, SDL_SCANCODE_UP},
    {SDL_SCANCODE_KP_9, SDL_SCANCODE_PAGEUP}, {SDL_SCANCODE_KP_4, SDL_SCANCODE_LEFT},
    {SDL_SCANCODE_KP_6, SDL_SCANCODE_RIGHT},  {SDL_SCANCODE_KP_1, SDL_SCANCODE_END},
    {SDL_SCANCODE_KP_2, SDL_SCANCODE_DOWN},   {SDL_SCANCODE_KP_3, SDL_SCANCODE_PAGEDOWN},
    {SDL_SCANCODE_KP_0, SDL_SCANCODE_INSERT}, {SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_DELETE},
};

std::optional<uint16_t> word_from_row(SDL_Scancode key, const KeyMods& mods) {
    for (const WordRow& row : kWords) {
        if (row.key != key) continue;
        uint16_t word = mods.alt     ? row.alt
                        : mods.ctrl  ? row.ctrl
                        : mods.shift ? row.shift
                                     : row.plain;
        if (word == 0) return std::nullopt;
        return word;
    }
    return std::nullopt;
}

}  // namespace

uint8_t pc_scan_code(int sdl_scancode) {
    for (const ScanRow& row : kScanCodes) {
        if (row.key == sdl_scancode) return row.scan;
    }
    return 0;
}

std::optional<uint16_t> key_word_for_press(int sdl_keycode, int sdl_scancode, const KeyMods& mods) {
    auto key = SDL_Scancode(sdl_scancode);
    if (key == SDL_SCANCODE_PAUSE) {
        if (mods.ctrl) return uint16_t{0};  // Ctrl+Break
        return std::nullopt;
    }
    for (const auto& [pad, cursor] : kKeypadAsCursor) {
        if (pad != key) continue;
        if (mods.num_lock != mods.shift && !mods.ctrl && !mods.alt) return std::nullopt;  // a digit
        return word_from_row(cursor, mods);  // the BIOS gives both the same words
    }
    if (std::optional<uint16_t> word = word_from_row(key, mods)) return word;

    uint16_t scan = pc_scan_code(key);
    if (scan == 0) return std::nullopt;
    bool letter = sdl_keycode >= 'a' && sdl_keycode <= 'z';
    if (mods.ctrl && !mods.alt && letter) return uint16_t(scan << 8 | (sdl_keycode - 'a' + 1));
    if (mods.alt && !mods.ctrl) {
        if (letter) return uint16_t(scan << 8);
        if (scan >= 0x02 && scan <= 0x0D) return uint16_t((scan + 0x76) << 8);  // 1 .. 0, -, =
    }
    return std::nullopt;
}

#endif  // VORLANE_HAVE_SDL

}  // namespace vorlane
