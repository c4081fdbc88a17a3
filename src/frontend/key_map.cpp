/*
 * Translates typed text and key presses into BIOS key words, along two separate paths. Text is
 * converted character by character and joined to the scan code the caller supplies. A press is
 * tried against the keypad table, then the table of keys that type nothing, and last against the
 * Ctrl and Alt combinations worked out from its scan code. A press that will arrive as text yields
 * nothing on the second path, otherwise the character would be entered twice. The tables are
 * constant and no state is kept between calls.
 */
#include "frontend/key_map.h"

#include <array>

#include "frontend/usb_keys.h"
#include "platform/cp437.h"

namespace vorlane {

uint8_t cp437_from_unicode(uint32_t cp) {
    // Only what a key can type: no control characters, no DEL.
    if (cp < 0x20 || cp == 0x7F) return 0;
    // A negative result means the code page lacks the character; it becomes 0, which
    // key_words_for_text drops.
    int b = cp437_byte(cp);
    return b < 0 ? 0 : uint8_t(b);
}

// The loop has no step of its own: decode_utf8 moves i past what it read, also when it returns a
// negative value for a bad sequence. With scan 0x1E the text "a" appends 0x1E61. Words are added
// after what out already holds.
void key_words_for_text(std::string_view utf8, uint8_t scan, std::vector<uint16_t>& out) {
    for (size_t i = 0; i < utf8.size();) {
        long cp = decode_utf8(utf8, i);
        if (cp < 0) continue;
        if (uint8_t code = cp437_from_unicode(uint32_t(cp)))
            out.push_back(uint16_t(scan << 8 | code));
    }
}

namespace {

// Several keys may share a scan code, as Return and KpEnter do with 0x1C, so the table can be
// searched by key but not back from a code to one key.
struct ScanRow {
    UsbKey key;
    uint8_t scan;
};

// Physical keys and their PC scan codes.
constexpr ScanRow kScanCodes[] = {
    {UsbKey::Escape, 0x01},   {UsbKey::Digit1, 0x02},      {UsbKey::Digit2, 0x03},
    {UsbKey::Digit3, 0x04},   {UsbKey::Digit4, 0x05},      {UsbKey::Digit5, 0x06},
    {UsbKey::Digit6, 0x07},   {UsbKey::Digit7, 0x08},      {UsbKey::Digit8, 0x09},
    {UsbKey::Digit9, 0x0A},   {UsbKey::Digit0, 0x0B},      {UsbKey::Minus, 0x0C},
    {UsbKey::Equals, 0x0D},   {UsbKey::Backspace, 0x0E},   {UsbKey::Tab, 0x0F},
    {UsbKey::Q, 0x10},        {UsbKey::W, 0x11},           {UsbKey::E, 0x12},
    {UsbKey::R, 0x13},        {UsbKey::T, 0x14},           {UsbKey::Y, 0x15},
    {UsbKey::U, 0x16},        {UsbKey::I, 0x17},           {UsbKey::O, 0x18},
    {UsbKey::P, 0x19},        {UsbKey::LeftBracket, 0x1A}, {UsbKey::RightBracket, 0x1B},
    {UsbKey::Return, 0x1C},   {UsbKey::A, 0x1E},           {UsbKey::S, 0x1F},
    {UsbKey::D, 0x20},        {UsbKey::F, 0x21},           {UsbKey::G, 0x22},
    {UsbKey::H, 0x23},        {UsbKey::J, 0x24},           {UsbKey::K, 0x25},
    {UsbKey::L, 0x26},        {UsbKey::Semicolon, 0x27},   {UsbKey::Apostrophe, 0x28},
    {UsbKey::Grave, 0x29},    {UsbKey::Backslash, 0x2B},   {UsbKey::NonUsHash, 0x2B},
    {UsbKey::Z, 0x2C},        {UsbKey::X, 0x2D},           {UsbKey::C, 0x2E},
    {UsbKey::V, 0x2F},        {UsbKey::B, 0x30},           {UsbKey::N, 0x31},
    {UsbKey::M, 0x32},        {UsbKey::Comma, 0x33},       {UsbKey::Period, 0x34},
    {UsbKey::Slash, 0x35},    {UsbKey::KpMultiply, 0x37},  {UsbKey::Space, 0x39},
    {UsbKey::F1, 0x3B},       {UsbKey::F2, 0x3C},          {UsbKey::F3, 0x3D},
    {UsbKey::F4, 0x3E},       {UsbKey::F5, 0x3F},          {UsbKey::F6, 0x40},
    {UsbKey::F7, 0x41},       {UsbKey::F8, 0x42},          {UsbKey::F9, 0x43},
    {UsbKey::F10, 0x44},      {UsbKey::Kp7, 0x47},         {UsbKey::Kp8, 0x48},
    {UsbKey::Kp9, 0x49},      {UsbKey::KpMinus, 0x4A},     {UsbKey::Kp4, 0x4B},
    {UsbKey::Kp5, 0x4C},      {UsbKey::Kp6, 0x4D},         {UsbKey::KpPlus, 0x4E},
    {UsbKey::Kp1, 0x4F},      {UsbKey::Kp2, 0x50},         {UsbKey::Kp3, 0x51},
    {UsbKey::Kp0, 0x52},      {UsbKey::KpPeriod, 0x53},    {UsbKey::NonUsBackslash, 0x56},
    {UsbKey::F11, 0x57},      {UsbKey::F12, 0x58},         {UsbKey::KpEnter, 0x1C},
    {UsbKey::KpDivide, 0x35}, {UsbKey::Home, 0x47},        {UsbKey::Up, 0x48},
    {UsbKey::PageUp, 0x49},   {UsbKey::Left, 0x4B},        {UsbKey::Right, 0x4D},
    {UsbKey::End, 0x4F},      {UsbKey::Down, 0x50},        {UsbKey::PageDown, 0x51},
    {UsbKey::Insert, 0x52},   {UsbKey::Delete, 0x53},
};

// The words of keys that type no character, alone and with Shift, Ctrl or Alt
// (0: the BIOS stores nothing for that combination).
struct WordRow {
    UsbKey key;
    uint16_t plain, shift, ctrl, alt;
};

// A key listed here is settled by its row when the matching column is not 0. A 0 column lets
// key_word_for_press go on to its later rules, which is why Space alone is left to the text path.
constexpr WordRow kWords[] = {
    {UsbKey::Escape, 0x011B, 0x011B, 0x011B, 0},
    {UsbKey::Return, 0x1C0D, 0x1C0D, 0x1C0A, 0},
    {UsbKey::KpEnter, 0x1C0D, 0x1C0D, 0x1C0A, 0},
    {UsbKey::Backspace, 0x0E08, 0x0E08, 0x0E7F, 0},
    {UsbKey::Tab, 0x0F09, 0x0F00, 0, 0},
    {UsbKey::Space, 0, 0, 0x3920, 0x3920},  // alone or with Shift: typed text
    {UsbKey::F1, 0x3B00, 0x5400, 0x5E00, 0x6800},
    {UsbKey::F2, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {UsbKey::F3, 0x3D00, 0x5600, 0x6000, 0x6A00},
    {UsbKey::F4, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {UsbKey::F5, 0x3F00, 0x5800, 0x6200, 0x6C00},
    {UsbKey::F6, 0x4000, 0x5900, 0x6300, 0x6D00},
    {UsbKey::F7, 0x4100, 0x5A00, 0x6400, 0x6E00},
    {UsbKey::F8, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {UsbKey::F9, 0x4300, 0x5C00, 0x6600, 0x7000},
    {UsbKey::F10, 0x4400, 0x5D00, 0x6700, 0x7100},
    {UsbKey::Home, 0x4700, 0x4700, 0x7700, 0},
    {UsbKey::Up, 0x4800, 0x4800, 0, 0},
    {UsbKey::PageUp, 0x4900, 0x4900, 0x8400, 0},
    {UsbKey::Left, 0x4B00, 0x4B00, 0x7300, 0},
    {UsbKey::Right, 0x4D00, 0x4D00, 0x7400, 0},
    {UsbKey::End, 0x4F00, 0x4F00, 0x7500, 0},
    {UsbKey::Down, 0x5000, 0x5000, 0, 0},
    {UsbKey::PageDown, 0x5100, 0x5100, 0x7600, 0},
    {UsbKey::Insert, 0x5200, 0x5200, 0, 0},
    {UsbKey::Delete, 0x5300, 0x5300, 0, 0},
};

// The keypad without Num Lock (or with Shift while it is on) is the cursor keys.
constexpr std::pair<UsbKey, UsbKey> kKeypadAsCursor[] = {
    {UsbKey::Kp7, UsbKey::Home},   {UsbKey::Kp8, UsbKey::Up},
    {UsbKey::Kp9, UsbKey::PageUp}, {UsbKey::Kp4, UsbKey::Left},
    {UsbKey::Kp6, UsbKey::Right},  {UsbKey::Kp1, UsbKey::End},
    {UsbKey::Kp2, UsbKey::Down},   {UsbKey::Kp3, UsbKey::PageDown},
    {UsbKey::Kp0, UsbKey::Insert}, {UsbKey::KpPeriod, UsbKey::Delete},
};

// Alt outranks Ctrl and Ctrl outranks Shift when several are held: Ctrl+Shift+F1 gives 0x5E00, the
// Ctrl column. Num Lock plays no part here; the caller has dealt with it.
std::optional<uint16_t> word_from_row(UsbKey key, const KeyMods& mods) {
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

// Returns the first match; 0 is free to mean "no such key" because no row uses it.
uint8_t pc_scan_code(int usb_key) {
    for (const ScanRow& row : kScanCodes) {
        if (int(row.key) == usb_key) return row.scan;
    }
    return 0;
}

// The order of the steps matters: the keypad has to be handled before the scan code rules, and the
// rows of kWords before the letters and digits.
std::optional<uint16_t> key_word_for_press(int keycode, int usb_key, const KeyMods& mods) {
    auto key = UsbKey(usb_key);
    if (key == UsbKey::Pause) {
        // This is a present value of 0, not an empty optional, so callers must test for presence
        // and not for a nonzero word.
        if (mods.ctrl) return uint16_t{0};  // Ctrl+Break
        return std::nullopt;
    }
    for (const auto& [pad, cursor] : kKeypadAsCursor) {
        if (pad != key) continue;
        // Shift reverses Num Lock, so the pad types digits when exactly one of the two is on. Kp7
        // with Num Lock alone is left to the text path; with Shift as well it becomes Home,
        // 0x4700. Ctrl or Alt makes it a cursor key whatever Num Lock says.
        if (mods.num_lock != mods.shift && !mods.ctrl && !mods.alt) return std::nullopt;  // a digit
        return word_from_row(cursor, mods);  // the BIOS gives both the same words
    }
    // An empty result falls through. Alt+Tab has a 0 column, and its scan code 0x0F is outside the
    // range tested below, so it still ends as nothing.
    if (std::optional<uint16_t> word = word_from_row(key, mods)) return word;

    uint16_t scan = pc_scan_code(usb_key);
    if (scan == 0) return std::nullopt;
    // The letter comes from the layout but the scan code from the physical key. On a layout with Z
    // where the US has Y, Ctrl+Z gives 0x151A: scan code 0x15 of that position, character 26.
    bool letter = keycode >= 'a' && keycode <= 'z';
    if (mods.ctrl && !mods.alt && letter) return uint16_t(scan << 8 | (keycode - 'a' + 1));
    if (mods.alt && !mods.ctrl) {
        if (letter) return uint16_t(scan << 8);
        // The top row's scan codes 0x02-0x0D move up to 0x78-0x83: Alt+1 gives 0x7800 and Alt+=
        // gives 0x8300.
        if (scan >= 0x02 && scan <= 0x0D) return uint16_t((scan + 0x76) << 8);  // 1 .. 0, -, =
    }
    // Plain characters end here, as do Ctrl with a digit and a letter with both Ctrl and Alt.
    return std::nullopt;
}

}  // namespace vorlane
