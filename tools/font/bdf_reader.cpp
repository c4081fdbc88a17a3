// BDF (Glyph Bitmap Distribution Format 2.1), the text form of X11 bitmap fonts.
// Only what a bitmap converter needs is read: the ascent and descent, the copyright,
// and for every glyph its encoding, advance, bitmap box and bits.
#include <cctype>
#include <sstream>

#include "frontend/posix_files.h"
#include "source_font.h"

namespace vorlane::fonttool {

namespace {

// Parses BDF text line by line into a SourceFont, and opens a font path for either reader.
// read_source_font loads the whole file, picks the reader by the name's ending and puts the path
// in front of its message. read_bdf walks the header keys and, at a STARTCHAR, hands over to an
// inner loop that consumes lines up to ENDCHAR. Both loops share the line buffer and the line
// counter, so a message names the line last read. The charset is checked as each glyph starts, so
// a CHARSET_REGISTRY counts only for the glyphs after it.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Strips one outer pair of quotes first and then collapses doubled ones, so "a ""b"" c" becomes a
// "b" c. Text without outer quotes goes through the same collapse.
std::string unquote(const std::string& rest) {
    std::string s = rest;
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    // BDF doubles a quote inside a quoted string.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') ++i;
    }
    return out;
}

bool unicode_registry(const std::string& registry) {
    std::string r;
    for (char c : registry) r += char(std::toupper(static_cast<unsigned char>(c)));
    return r == "ISO10646" || r == "ISO8859";  // ISO 8859-1 is Unicode's first 256 codes
}

}  // namespace

bool read_bdf(std::istream& in, SourceFont& font, std::string& error) {
    std::string line;
    int line_no = 0;
    // Captures line_no by reference, so the message carries the count at the time of the call; the
    // false result lets callers return it directly.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(line_no) + ": " + what;
        return false;
    };
    if (!std::getline(in, line) || line.rfind("STARTFONT", 0) != 0) {
        error = "not a BDF file (no STARTFONT)";
        return false;
    }
    line_no = 1;
    int box_height = 0, box_y = 0;
    bool have_ascent = false, have_descent = false, ended = false;
    std::string registry, encoding_name;

    while (std::getline(in, line)) {
        ++line_no;
        // getline leaves the carriage return of CRLF text in place; it would end up in the name
        // and hide the closing quote from unquote.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::string rest;
        std::getline(words >> std::ws, rest);

        if (key == "FONT") {
            font.name = rest;
        } else if (key == "FONTBOUNDINGBOX") {
            int w = 0;
            int x = 0;
            if (!(std::istringstream(rest) >> w >> box_height >> x >> box_y))
                return fail("bad FONTBOUNDINGBOX");
        } else if (key == "FONT_ASCENT") {
            // A value that does not parse leaves the flag false, and the bounding box supplies the
            // ascent after the loop.
            have_ascent = bool(std::istringstream(rest) >> font.ascent);
        } else if (key == "FONT_DESCENT") {
            have_descent = bool(std::istringstream(rest) >> font.descent);
        } else if (key == "COPYRIGHT") {
            font.copyright = unquote(rest);
        } else if (key == "CHARSET_REGISTRY") {
            registry = unquote(rest);
        } else if (key == "STARTCHAR") {
            // A font that has named no registry so far is accepted and its encodings are taken as
            // Unicode.
            if (!registry.empty() && !unicode_registry(registry))
                return fail("charset " + registry + " is not Unicode or ISO 8859-1");
            // Stays -1 when the glyph has no ENCODING line; such a glyph is still parsed and
            // checked, then dropped.
            long encoding = -1;
            SourceGlyph g;
            bool have_box = false, have_bits = false;
            while (std::getline(in, line)) {
                ++line_no;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                std::istringstream cw(line);
                std::string ck;
                cw >> ck;
                if (ck == "ENCODING") {
                    if (!(cw >> encoding)) return fail("bad ENCODING");
                } else if (ck == "DWIDTH") {
                    if (!(cw >> g.advance)) return fail("bad DWIDTH");
                } else if (ck == "BBX") {
                    if (!(cw >> g.width >> g.height >> g.x_offset >> g.y_offset))
                        return fail("bad BBX");
                    // Must come before the pixel buffer is sized: it keeps both factors
                    // non-negative and the product at 65536 or less.
                    if (g.width < 0 || g.height < 0 || g.width > kMaxSourceGlyph ||
                        g.height > kMaxSourceGlyph)
                        return fail("glyph box out of range");
                    have_box = true;
                } else if (ck == "BITMAP") {
                    if (!have_box) return fail("BITMAP before BBX");
                    g.pixels.assign(size_t(g.width) * size_t(g.height), 0);
                    for (int row = 0; row < g.height; ++row) {
                        if (!std::getline(in, line)) return fail("bitmap ends early");
                        ++line_no;
                        size_t digits = 0;
                        // Columns follow the count of hex digits, not the position in the line, so
                        // white space is skipped. For width 5 the row "A8" sets columns 0 and 2
                        // from A (1010) and column 4 from 8 (1000); padding bits past the width
                        // are ignored, and a short row leaves the rest blank.
                        for (char c : line) {
                            int v = hex_digit(c);
                            if (v < 0) {
                                if (std::isspace(static_cast<unsigned char>(c))) continue;
                                return fail("bad bitmap digit");
                            }
                            for (int b = 0; b < 4; ++b) {
                                size_t x = digits * 4 + size_t(b);
                                if (x < size_t(g.width) && (v & (8 >> b)))
                                    g.pixels[size_t(row) * size_t(g.width) + x] = 1;
                            }
                            ++digits;
                        }
                    }
                    have_bits = true;
                } else if (ck == "ENDCHAR") {
                    break;
                } else if (ck == "ENDFONT" || ck == "STARTCHAR") {
                    return fail("glyph without ENDCHAR");
                }
            }
            if (!have_bits && have_box && (g.width == 0 || g.height == 0)) {
                have_bits = true;  // an empty box needs no bitmap lines
            }
            if (!have_bits) return fail("glyph without bitmap");
            // A later glyph with the same encoding replaces the earlier one.
            if (encoding >= 0 && encoding <= 0x10FFFF) font.glyphs[uint32_t(encoding)] = g;
        } else if (key == "ENDFONT") {
            ended = true;
            break;
        }
    }
    if (!ended) {
        // Moves the count past the last line read, to where ENDFONT was expected.
        ++line_no;
        return fail("file ends without ENDFONT");
    }
    // A bounding box 16 high with its origin at -4 gives ascent 12 and descent 4. Without a box
    // both come out 0 and the check below rejects the font.
    if (!have_ascent) font.ascent = box_height + box_y;
    if (!have_descent) font.descent = -box_y;
    // The sum becomes a cell height, and place() clamps rows to 0 through that height minus 1, so
    // it has to be at least 1.
    if (font.ascent < 0 || font.descent < 0 || font.ascent + font.descent <= 0 ||
        font.ascent + font.descent > kMaxSourceGlyph) {
        error = "font ascent and descent out of range";
        return false;
    }
    return true;
}

bool read_source_font(const std::string& path, SourceFont& font, std::string& error) {
    std::string text, why;
    if (!read_regular_file(path, text, why)) {
        error = "cannot open " + path + ": " + why;
        return false;
    }
    std::istringstream in(text);
    // The size test keeps the subtraction from wrapping on short paths. The comparison is
    // case-sensitive: "a.HEX" is read as BDF.
    bool hex = path.size() >= 4 && path.compare(path.size() - 4, 4, ".hex") == 0;
    bool ok = hex ? read_hex(in, font, error) : read_bdf(in, font, error);
    if (!ok) error = path + ": " + error;
    return ok;
}

}  // namespace vorlane::fonttool
