/*
 * Converts between key names and BIOS key words in both directions, using one shared list of named
 * keys and one model of the US keyboard's rows. Reading a name tries the list, then a single
 * character, then hex, then Ctrl or Alt with a letter. Writing a name tries the list, then the
 * letter combinations, then a quoted character, and falls back to hex, so every word gets some
 * name.
 */
#include "frontend/key_names.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace vorlane {

namespace {

struct NamedKey {
    const char* name;
    uint16_t word;
};

const NamedKey kNamedKeys[] = {
    {"Enter", 0x1C0D},      {"Esc", 0x011B},       {"Tab", 0x0F09},       {"Backspace", 0x0E08},
    {"Space", 0x3920},      {"Up", 0x4800},        {"Down", 0x5000},      {"Left", 0x4B00},
    {"Right", 0x4D00},      {"Home", 0x4700},      {"End", 0x4F00},       {"PgUp", 0x4900},
    {"PgDn", 0x5100},       {"Ins", 0x5200},       {"Del", 0x5300},       {"Ctrl+Break", 0x0000},
    {"Shift+Tab", 0x0F00},  {"Ctrl+Enter", 0x1C0A}, {"Ctrl+Backspace", 0x0E7F},
    {"Ctrl+Home", 0x7700},  {"Ctrl+End", 0x7500},  {"Ctrl+PgUp", 0x8400}, {"Ctrl+PgDn", 0x7600},
    {"Ctrl+Left", 0x7300},  {"Ctrl+Right", 0x7400},
};

// The function keys alone and with a shift key: the scan codes of F1 (F2-F10 follow it)
// and of F11 (F12 follows it).
struct FunctionKeys {
    // The prefix goes in front of F1 to F12 to form the name, and is empty for the keys alone.
    const char* prefix;
    uint8_t f1, f11;
};
const FunctionKeys kFunctionKeys[] = {
    {"", 0x3B, 0x85}, {"Shift+", 0x54, 0x87}, {"Ctrl+", 0x5E, 0x89}, {"Alt+", 0x68, 0x8B}};
// Alt with the keys of the top row: scan codes 0x78 and on, no character.
const char kAltRow[] = "1234567890-=";

struct Key {
    std::string name;
    uint16_t word;
};

// Every key with a name: the table above, the function keys, Alt with the top row.
const std::vector<Key>& named_keys() {
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const std::vector<Key> keys = [] {
        std::vector<Key> out;
        for (const NamedKey& k : kNamedKeys) out.push_back({k.name, k.word});
        for (const FunctionKeys& f : kFunctionKeys)
            for (int n = 1; n <= 12; ++n) {
                // F11 and F12 do not continue the run of F1-F10. With the empty prefix F10 is 0x3B
                // + 9 = 0x44, while F12 is 0x85 + 1 = 0x86.
                const int scan = n <= 10 ? f.f1 + n - 1 : f.f11 + n - 11;
                out.push_back({std::string(f.prefix) + "F" + std::to_string(n), uint16_t(scan << 8)});
            }
        for (size_t k = 0; kAltRow[k]; ++k)
            out.push_back({std::string("Alt+") + kAltRow[k], uint16_t((0x78 + k) << 8)});
        return out;
    }();
    return keys;
}

// Scan codes of the US keyboard's character keys, unshifted and shifted rows.
struct KeyRow {
    // The two strings run in step: the same index is the same physical key, and first_scan plus
    // that index is its scan code.
    const char* plain;
    const char* shifted;
    uint8_t first_scan;
};
const KeyRow kRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},  {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E}, {"\\", "|", 0x2B},
    {"zxcvbnm,./", "ZXCVBNM<>?", 0x2C},      {" ", " ", 0x39},
};

int scan_of(uint8_t c) {
    for (const KeyRow& r : kRows) {
        // strchr also finds the terminating zero, so without the test for c a zero character would
        // get a scan code just past the row.
        const char* at = c ? std::strchr(r.plain, c) : nullptr;
        if (at) return r.first_scan + int(at - r.plain);
        at = c ? std::strchr(r.shifted, c) : nullptr;
        if (at) return r.first_scan + int(at - r.shifted);
    }
    return -1;
}

// Needs two characters at least, so a lone quote remains a character of its own. out is left alone
// on false.
bool unquote(const std::string& word, std::string& out) {
    if (word.size() >= 2 && (word[0] == '"' || word[0] == '\'') && word.back() == word[0]) {
        out = word.substr(1, word.size() - 2);
        return true;
    }
    return false;
}

}  // namespace

bool equals_ignoring_case(const std::string& a, const char* b) {
    // Equal lengths are what keep b[i] in bounds below.
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
    return true;
}

uint16_t key_of_char(uint8_t c) {
    int scan = scan_of(c);
    // A character the US rows lack keeps its code with scan code 0. 'A' is found in the shifted
    // row and gives 0x1E41.
    return uint16_t((scan < 0 ? 0 : scan) << 8 | c);
}

// word is written only when the result is true.
bool key_word(const std::string& name, uint16_t& word) {
    for (const Key& k : named_keys())
        if (equals_ignoring_case(name, k.name.c_str())) {
            word = k.word;
            return true;
        }
    std::string inner;
    std::string text = unquote(name, inner) ? inner : name;
    std::string cp;
    // This comes before the hex test, so "5" is the character, 0x0635, and not a number.
    if (utf8_to_cp437(text, cp) && cp.size() == 1) {
        word = key_of_char(uint8_t(cp[0]));
        return true;
    }
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        // Four hex digits after 0x fill a 16-bit word; a longer name is refused, not cut.
        if (name.size() > 6) return false;
        char* end = nullptr;
        unsigned long v = std::strtoul(name.c_str() + 2, &end, 16);
        if (*end != '\0') return false;
        word = uint16_t(v);
        return true;
    }
    for (const char* prefix : {"Ctrl+", "Alt+"}) {
        size_t n = std::strlen(prefix);
        if (name.size() != n + 1 || !equals_ignoring_case(name.substr(0, n), prefix)) continue;
        uint8_t c = uint8_t(std::tolower(uint8_t(name[n])));
        // Alt with the top row was already matched in the list, so only letters are left to accept
        // here.
        if (c < 'a' || c > 'z') return false;
        int scan = scan_of(c);
        // Ctrl+C gives 0x2E03, the letter's place in the alphabet as character; Alt+C gives
        // 0x2E00.
        word = prefix[0] == 'C' ? uint16_t(scan << 8 | (c - 'a' + 1)) : uint16_t(scan << 8);
        return true;
    }
    return false;
}

std::string key_name(uint16_t word) {
    // The list goes first, so 0x3920 is named Space and not ' '.
    for (const Key& k : named_keys())
        if (k.word == word) return k.name;
    for (char c = 'a'; c <= 'z'; ++c) {
        const int scan = scan_of(uint8_t(c));
        const std::string letter(1, char(c - 'a' + 'A'));
        if (word == uint16_t(scan << 8 | (c - 'a' + 1))) return "Ctrl+" + letter;
        if (word == uint16_t(scan << 8)) return "Alt+" + letter;
    }
    const uint8_t c = uint8_t(word);
    // The scan code must be the one key_of_char gives, or the quoted character would read back as
    // another word. 0x4C35 holds '5' but not its top row scan code, so it is written in hex.
    if (c >= 0x20 && c != 0x7F && word == key_of_char(c)) {
        const char quote = c == '\'' ? '"' : '\'';
        return quote + cp437_to_utf8(std::string(1, char(c))) + quote;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", unsigned(word));
    return hex;
}

}  // namespace vorlane
