// Quoted strings in code page 437 and the tokens of a source line.
#include <array>
#include <cstdio>

#include "script/course_format_parts.h"

namespace vorlane::course_format {
namespace {

// Unicode characters of the code page 437 bytes 0x80 to 0xFF.
constexpr uint16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Three bytes are the most needed, since the values passed in come from the 16-bit table kHigh.
// 0x00E4 takes the middle branch and becomes C3 A4.
void put_utf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Reads one UTF-8 character at s[i]; -1 for a malformed sequence.
long take_utf8(std::string_view s, size_t& i) {
    uint8_t b = uint8_t(s[i++]);
    if (b < 0x80) return b;
    // The lead byte tells how many continuation bytes follow; 0x80 to 0xBF are continuation bytes
    // themselves and cannot start a character.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || b >= 0xF8) return -1;
    // The mask drops the length bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // extra bytes. C3 A4 gives 3, then 3 << 6 | 0x24 = 0xE4.
    long c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The bound is tested before the byte is read, so a sequence cut off by the end of the
        // text is malformed rather than an overrun.
        if (i >= s.size() || (uint8_t(s[i]) & 0xC0) != 0x80) return -1;
        c = (c << 6) | (uint8_t(s[i++]) & 0x3F);
    }
    return c;
}

// Returns -1 for anything but a hex digit, which lets take_string treat a wrong digit and a
// missing one alike.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted string starting at the opening quote s[i]; leaves i after the closing one.
bool take_string(std::string_view s, size_t& i, std::string& out, std::string& error) {
    // The caller must have seen the quote at s[i]. Decoded bytes are appended to out without
    // clearing it, and a failure may leave part of the string there.
    ++i;
    while (i < s.size() && s[i] != '"') {
        if (s[i] == '\\') {
            if (i + 1 >= s.size()) break;
            char e = s[i + 1];
            // Moving past both characters here keeps an escaped quote from ending the loop; for
            // \x, i now stands on the first digit.
            i += 2;
            switch (e) {
                case '\\':
                    out.push_back('\\');
                    break;
                case '"':
                    out.push_back('"');
                    break;
                case '<':
                    // 0x10 and 0x11 enclose an input field in a course text; \< and \> are their
                    // readable forms, which quote writes back.
                    out.push_back('\x10');
                    break;
                case '>':
                    out.push_back('\x11');
                    break;
                case 'x': {
                    int hi = i < s.size() ? hex_digit(s[i]) : -1;
                    int lo = i + 1 < s.size() ? hex_digit(s[i + 1]) : -1;
                    if (hi < 0 || lo < 0) {
                        error = "\\x needs two hex digits";
                        return false;
                    }
                    // Exactly two digits are taken, so \x841 is the byte 0x84 followed by the
                    // character 1.
                    out.push_back(char(hi * 16 + lo));
                    i += 2;
                    break;
                }
                default:
                    error = std::string("unknown escape \\") + e;
                    return false;
            }
            continue;
        }
        long c = take_utf8(s, i);
        if (c < 0) {
            error = "malformed UTF-8 in a string";
            return false;
        }
        // The text is UTF-8 but the output holds one code page 437 byte per character, so a
        // character outside that page is an error.
        int b = cp437_byte(uint32_t(c));
        if (b < 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "character U+%04lX is not in code page 437", c);
            error = buf;
            return false;
        }
        out.push_back(char(b));
    }
    if (i >= s.size()) {
        error = "string without its closing quote";
        return false;
    }
    ++i;
    return true;
}

// Finds the closing bracket for s[i] (an opening one), skipping quoted strings.
bool take_group(std::string_view s, size_t& i, char open, char close, std::string& out,
                std::string& error) {
    // out receives the raw text between the outer brackets, with escapes in its strings still
    // undecoded. "[1 [2] 3]" gives "1 [2] 3".
    size_t start = ++i;
    int depth = 1;
    while (i < s.size()) {
        char c = s[i];
        if (c == '"') {
            // The string is decoded only to find its end, so brackets inside it do not count; a
            // malformed string fails the whole group.
            std::string ignored;
            if (!take_string(s, i, ignored, error)) return false;
            continue;
        }
        if (c == open) ++depth;
        // Only brackets of the requested kind change the depth; a brace inside a list is copied
        // without being matched.
        if (c == close && --depth == 0) {
            out = std::string(s.substr(start, i - start));
            ++i;
            return true;
        }
        ++i;
    }
    error = std::string("'") + open + "' without its closing '" + close + "'";
    return false;
}

// The carriage return counts as a blank, so a line taken from CRLF text needs no trimming.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

// The position in kHigh gives the byte: 0x00E4 stands at index 4 and becomes 0x84. Returns -1 for
// characters the page lacks.
int cp437_byte(uint32_t c) {
    if (c < 0x80) return int(c);
    for (int k = 0; k < 128; ++k)
        if (kHigh[k] == c) return 0x80 + k;
    return -1;
}

// The inverse of cp437_byte for all 256 values.
uint32_t cp437_char(uint8_t byte) {
    return byte < 0x80 ? byte : kHigh[byte - 0x80];
}

// Writes a form that take_string reads back to the same bytes. With as_text, high bytes become
// readable UTF-8 characters; otherwise they become hex escapes.
std::string quote(std::string_view bytes, bool as_text) {
    std::string out = "\"";
    for (char ch : bytes) {
        uint8_t b = uint8_t(ch);
        if (b == '"' || b == '\\') {
            out.push_back('\\');
            out.push_back(char(b));
        } else if (b == 0x10) {
            out += "\\<";
        } else if (b == 0x11) {
            out += "\\>";
        } else if (b >= 0x20 && b < 0x7F) {
            out.push_back(char(b));
        } else if (as_text && b >= 0x80 && b != 0xFF) {
            // 0xFF is left to the hex branch because its character, the no-break space, could not
            // be told from a blank.
            put_utf8(out, kHigh[b - 0x80]);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", b);
            out += buf;
        }
    }
    out.push_back('"');
    return out;
}

// Splits one source line into items, each a value with an optional name. When it returns false,
// items still holds those read before the error.
bool tokenize(std::string_view s, std::vector<Item>& items, std::string& error) {
    items.clear();
    size_t i = 0;
    while (true) {
        while (i < s.size() && is_space(s[i])) ++i;
        // A comment starts only where an item could begin or directly after a string or group; in
        // a bare word '#' is an ordinary character, so a=b#c has the value b#c.
        if (i >= s.size() || s[i] == '#') return true;
        Item item;
        // A name is the word before '='; a value is a string, a group or a word.
        size_t j = i;
        while (j < s.size() && !is_space(s[j]) && s[j] != '=' && s[j] != '"' && s[j] != '[' &&
               s[j] != '{')
            ++j;
        // Without an '=' directly behind the word, i stays put and the same characters are read
        // again as a nameless value. A leading '=' gives no name either.
        if (j < s.size() && s[j] == '=' && j > i) {
            item.name = std::string(s.substr(i, j - i));
            i = j + 1;
        }
        if (i < s.size() && s[i] == '"') {
            item.value.kind = Value::kString;
            if (!take_string(s, i, item.value.text, error)) return false;
        } else if (i < s.size() && s[i] == '[') {
            item.value.kind = Value::kList;
            if (!take_group(s, i, '[', ']', item.value.text, error)) return false;
        } else if (i < s.size() && s[i] == '{') {
            item.value.kind = Value::kBraced;
            if (!take_group(s, i, '{', '}', item.value.text, error)) return false;
        } else {
            size_t start = i;
            while (i < s.size() && !is_space(s[i])) ++i;
            item.value.kind = Value::kBare;
            item.value.text = std::string(s.substr(start, i - start));
            // Only a named item can get here, as a nameless one starts on a non-blank character.
            // "x= 5" fails because the value must follow '=' directly.
            if (item.value.text.empty()) {
                error = "field " + item.name + " has no value";
                return false;
            }
        }
        // Reached after a string or group with something attached, as in "a"b; a bare word already
        // runs up to a blank or the end.
        if (i < s.size() && !is_space(s[i]) && s[i] != '#') {
            error = "a blank must follow each value";
            return false;
        }
        items.push_back(std::move(item));
    }
}

}  // namespace vorlane::course_format
