// Quoted strings in code page 437 and the tokens of a source line.
#include <array>
#include <cstdio>

#include "course/course_format_parts.h"
#include "platform/cp437.h"

namespace vorlane::course_format {
namespace {

// Gives 0 to 15 for a hex digit of either case and -1 for anything else, so that take_string can
// tell a bad digit from the digit 0.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted string starting at the opening quote s[i]; leaves i after the closing one.
bool take_string(std::string_view s, size_t& i, std::string& out, std::string& error) {
    // The caller has already checked that s[i] is the quote, so it is skipped untested. Bytes are
    // appended to out without clearing it, which is why callers hand in an empty string; after a
    // failure out may hold the part read so far.
    ++i;
    while (i < s.size() && s[i] != '"') {
        if (s[i] == '\\') {
            if (i + 1 >= s.size()) break;
            char e = s[i + 1];
            // Steps past the backslash and the escape letter before the switch, so the cases that
            // need nothing more leave i alone and the 'x' case finds its digits at i and i + 1.
            i += 2;
            switch (e) {
                case '\\':
                    out.push_back('\\');
                    break;
                case '"':
                    out.push_back('"');
                    break;
                case '<':
                    // \< and \> stand for the control bytes 0x10 and 0x11, and quote() writes
                    // those bytes back as the same two escapes.
                    out.push_back('\x10');
                    break;
                case '>':
                    out.push_back('\x11');
                    break;
                case 'x': {
                    // A digit past the end of the line counts as -1, so a cut-off escape gets the
                    // same error as a wrong digit and s is not read beyond its end.
                    int hi = i < s.size() ? hex_digit(s[i]) : -1;
                    int lo = i + 1 < s.size() ? hex_digit(s[i + 1]) : -1;
                    if (hi < 0 || lo < 0) {
                        error = "\\x needs two hex digits";
                        return false;
                    }
                    // Exactly two digits are taken: \x1F gives 1 * 16 + 15 = 31, and in \x414 the
                    // last 4 is an ordinary character after the byte 0x41.
                    out.push_back(char(hi * 16 + lo));
                    i += 2;
                    break;
                }
                default:
                    error = std::string("unknown escape \\") + e;
                    return false;
            }
            // The escape is already consumed and stored, so the character decoding below must not
            // run for it.
            continue;
        }
        // Nothing else moves i on this path, so the loop depends on decode_utf8 advancing it past
        // the character it returns.
        long c = decode_utf8(s, i);
        if (c < 0) {
            error = "malformed UTF-8 in a string";
            return false;
        }
        // One source character becomes one course byte, however long its UTF-8 form is: é takes
        // two bytes in the source and one, 0x82, in the course. Field widths in the course count
        // these bytes.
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
    // Start lies just after the opening bracket, so the text handed back has neither of its outer
    // brackets.
    size_t start = ++i;
    int depth = 1;
    while (i < s.size()) {
        char c = s[i];
        if (c == '"') {
            // The string is decoded just to find where it ends, so that a bracket inside it, as in
            // {W text="a}b"}, does not count. The decoded bytes are dropped, and the group keeps
            // its source spelling with quotes and escapes. An error inside the string fails the
            // whole group.
            std::string ignored;
            if (!take_string(s, i, ignored, error)) return false;
            continue;
        }
        // Brackets of the other kind are plain characters here. For {a{b}c} the depth goes 1, 2,
        // 1, 0 and out becomes a{b}c.
        if (c == open) ++depth;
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

// The carriage return counts as a blank, so a line that kept one from a CRLF ending splits like
// any other. A line feed does not count.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

// Uses the escapes that take_string understands. Without as_text the result is printable ASCII,
// with bytes from 0x80 up as \x escapes; with it they become UTF-8 characters. Empty input gives a
// pair of quotes.
std::string quote(std::string_view bytes, bool as_text) {
    std::string out = "\"";
    for (char ch : bytes) {
        // Plain char may be signed, and then bytes from 0x80 up would be negative and fail the
        // range tests below.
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
            // 0xFF is the no-break space of code page 437 and would look like a plain blank, so it
            // is left to the \x form below.
            append_utf8(out, cp437_char(b));
        } else {
            char buf[8];
            // The digits are padded to two because take_string insists on two: byte 7 becomes
            // \x07.
            std::snprintf(buf, sizeof buf, "\\x%02X", b);
            out += buf;
        }
    }
    out.push_back('"');
    return out;
}

// Splits one line into items, with or without a name, and stops at the end or at a comment. A
// blank or comment line succeeds with no items; on failure items still holds those completed
// before the error.
bool tokenize(std::string_view s, std::vector<Item>& items, std::string& error) {
    items.clear();
    size_t i = 0;
    while (true) {
        while (i < s.size() && is_space(s[i])) ++i;
        // A '#' opens a comment where an item could begin. Inside a bare word it is part of the
        // word, so kind=#3 has the value #3.
        if (i >= s.size() || s[i] == '#') return true;
        Item item;
        // A name is the word before '='; a value is a string, a group or a word.
        size_t j = i;
        // Stopping at a quote or bracket keeps an '=' inside a string or group from being taken
        // for the end of a name.
        while (j < s.size() && !is_space(s[j]) && s[j] != '=' && s[j] != '"' && s[j] != '[' &&
               s[j] != '{')
            ++j;
        // The name must not be empty, so =x is read as the bare word =x. With at=10,20 the name is
        // "at" and i moves to the 1; blanks before the '=' are not allowed for, so "at =5" makes
        // two unnamed items.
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
            // A bare word runs to the next blank whatever it holds, so a=b=c gives the name a and
            // the value b=c.
            size_t start = i;
            while (i < s.size() && !is_space(s[i])) ++i;
            item.value.kind = Value::kBare;
            item.value.text = std::string(s.substr(start, i - start));
            // Without a name there is at least one character that is not blank at i, so this
            // happens just after "name=" with a blank or the end behind it. An empty value has to
            // be written as name="".
            if (item.value.text.empty()) {
                error = "field " + item.name + " has no value";
                return false;
            }
        }
        // Concerns strings and groups, since a bare word already ends at a blank. "a"b is refused,
        // while "a"#note is a string followed by a comment.
        if (i < s.size() && !is_space(s[i]) && s[i] != '#') {
            error = "a blank must follow each value";
            return false;
        }
        items.push_back(std::move(item));
    }
}

}  // namespace vorlane::course_format
