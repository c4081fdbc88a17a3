// The encoders and decoders of the fields of the command descriptions.
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "course/course_format.h"
#include "course/course_format_parts.h"
#include "course/encodings.h"

namespace vorlane::course_format {
namespace {

// Range and keywords of each number of a character that holds one or two numbers,
// from the encoding's row (course/command_fields.h).
struct Part {
    // Both ends are inclusive. parse_number checks them when encoding and decode_field when
    // decoding.
    int lo, hi;
    Words words;
    // Words are accepted as input whether or not this is set. It only decides whether number_text
    // writes a word back instead of the digits.
    bool print_words;
};

// Only the first count entries of parts are filled. A count of 0 marks an encoding that is not a
// single character of numbers, and the callers branch on that.
struct Packing {
    Part parts[2];
    int count;
};

Packing packing_of(Enc enc) {
    if (!enc_one_char_numbers(enc)) return {{}, 0};
    const Encoding& e = encoding(enc);
    Packing p{{}, e.parts};
    for (int k = 0; k < p.count; ++k)
        p.parts[k] = Part{e.range[k].lo, e.range[k].hi, e.words[k], e.print_words};
    return p;
}

// The numbers in the character c, as the player reads them.
void unpack(Enc enc, uint8_t c, int out[2]) {
    const CharNumbers n = char_numbers(enc, c);
    out[0] = n.first, out[1] = n.second;
}

// Does no range check of its own. decode_field runs it on unpacked numbers to see whether they
// lead back to the same character.
int pack(Enc enc, const int v[2]) {
    return char_of(enc, CharNumbers{v[0], v[1]});
}

// If two words stand for the same number, the one listed first is written. A number without a word
// falls back to digits.
std::string number_text(int v, const Part& part) {
    if (part.print_words)
        for (const auto& [word, n] : part.words)
            if (n == v) return word;
    return std::to_string(v);
}

// The whole text must be one decimal number, so "12x" fails because strtol stops before the end.
// The copy gives strtol the terminating zero that a string_view does not promise. A number too big
// for long comes back clamped to the limit of long, which the callers' range checks then refuse.
bool parse_int(std::string_view s, long& v) {
    if (s.empty()) return false;
    std::string t(s);
    char* end = nullptr;
    v = std::strtol(t.c_str(), &end, 10);
    return *end == 0 && end != t.c_str();
}

std::string range_error(long v, int lo, int hi) {
    return "value " + std::to_string(v) + " out of range " + std::to_string(lo) + " to " +
           std::to_string(hi);
}

// Keywords are tried before digits, and a keyword's number is taken without the lo to hi check. On
// failure out keeps its old value.
bool parse_number(const Value& value, const Part& part, int& out, std::string& error) {
    if (value.kind != Value::kBare) {
        error = "expected a number";
        return false;
    }
    for (const auto& [word, n] : part.words)
        if (value.text == word) {
            out = n;
            return true;
        }
    long v;
    if (!parse_int(value.text, v)) {
        error = "'" + value.text + "' is not a number";
        if (!part.words.empty()) {
            error += " nor one of";
            for (const auto& [word, n] : part.words) error += std::string(" ") + word;
        }
        return false;
    }
    // The comparison is made on the long, before the cast to int, so that a huge number cannot
    // wrap round into the valid range.
    if (v < part.lo || v > part.hi) {
        error = range_error(v, part.lo, part.hi);
        return false;
    }
    out = int(v);
    return true;
}

// Ten-bit numbers as the player writes them: '@' plus the high and the low bits.
void put_n10(std::string& out, int v, uint8_t extra = 0) {
    // Takes v from 0 to 1023, and higher bits are masked away without an error, so callers check
    // the range first. For example 300 is 4 * 64 + 44 and gives 0x44 0x6C. The extra bits are
    // added to the first character only, above the four high bits of v.
    out.push_back(char(0x40 + ((v >> 6) & 15) + extra));
    out.push_back(char(0x40 + (v & 63)));
}

// Splits "a,b,c" into exactly n numbers.
bool parse_tuple(std::string_view s, int n, long* out) {
    // Each round but the last cuts at the next comma, and the last takes all that remains. With n
    // = 2, "3" fails for want of a comma and "1,2,3" fails because the last part still holds one.
    for (int k = 0; k < n; ++k) {
        size_t comma = k + 1 < n ? s.find(',') : s.size();
        if (comma == std::string_view::npos) return false;
        if (k + 1 == n && s.find(',') != std::string_view::npos) return false;
        if (!parse_int(s.substr(0, comma), out[k])) return false;
        s = k + 1 < n ? s.substr(comma + 1) : std::string_view();
    }
    return true;
}

// The returned views point into the storage behind s, which has to outlive them. Runs of blanks
// count as one separator.
std::vector<std::string_view> split_words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Blanks at the end leave start at the end of the text, and this test keeps them from
        // adding an empty word.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Both limits belong to the range. error is written only when the check fails.
bool check_range(long v, int lo, int hi, std::string& error) {
    if (v >= lo && v <= hi) return true;
    error = range_error(v, lo, hi);
    return false;
}

// Writes four characters, x before y. Both numbers are checked before the first is written, so a
// bad y leaves no half point in out. For example "300,5" gives 0x44 0x6C 0x40 0x45.
bool encode_point(const Value& value, std::string& out, std::string& error) {
    long xy[2];
    if (value.kind != Value::kBare || !parse_tuple(value.text, 2, xy)) {
        error = "expected x,y";
        return false;
    }
    if (!check_range(xy[0], 0, 1023, error) || !check_range(xy[1], 0, 1023, error)) return false;
    put_n10(out, int(xy[0]));
    put_n10(out, int(xy[1]));
    return true;
}

// Lists: steps "count:dx,dy", points "x,y" or "m:x,y", palette groups "i:r,g,b[/r,g,b]".
bool encode_list(Enc enc, const Value& value, std::string& out, std::string& error) {
    // Items are appended one after another with no separator or count, so "[ ]" gives no bytes at
    // all. If a later item is bad, the bytes of the earlier ones are still in out when false is
    // returned.
    if (value.kind != Value::kList) {
        error = "expected a list in [ ]";
        return false;
    }
    for (std::string_view w : split_words(value.text)) {
        std::string item(w);
        // Returns false itself, so that a branch can set the message and leave in one statement.
        auto fail = [&](const char* form) {
            error = "'" + item + "' is not of the form " + form;
            return false;
        };
        if (enc == Enc::kSteps) {
            size_t colon = w.find(':');
            long count, d[2];
            if (colon == std::string_view::npos || !parse_int(w.substr(0, colon), count) ||
                !parse_tuple(w.substr(colon + 1), 2, d))
                return fail("count:dx,dy");
            // The count becomes one character, 32 + count, so 0 to 95 covers the characters 32 to
            // 127.
            if (!check_range(count, 0, 95, error) || !check_range(d[0], -512, 511, error) ||
                !check_range(d[1], -512, 511, error))
                return false;
            // The pushes below fix the byte order by their sequence, while decode_list reads by
            // these offsets. The assertion stops the build if the two drift apart.
            static_assert(items::kStepCount == 0 && items::kStepDx == 1 && items::kStepDy == 3);
            out.push_back(char(32 + count));
            // put_n10 keeps ten unsigned bits, so the signed offset is shifted by kStepBias first.
            // decode_list subtracts the same amount.
            put_n10(out, int(d[0] + items::kStepBias));
            put_n10(out, int(d[1] + items::kStepBias));
        } else if (enc == Enc::kPoints) {
            // A bare "m:" does not count as a prefix. It goes to parse_tuple whole and fails there
            // with the usual message about the form.
            bool up = w.size() > 2 && w.substr(0, 2) == "m:";
            long xy[2];
            if (!parse_tuple(up ? w.substr(2) : w, 2, xy)) return fail("x,y or m:x,y");
            if (!check_range(xy[0], 0, 1023, error) || !check_range(xy[1], 0, 1023, error))
                return false;
            static_assert(items::kPointX == 0 && items::kPointY == 2);
            // The pen-up flag has no byte of its own: it shares the first character of x with that
            // number's high bits.
            put_n10(out, int(xy[0]), up ? items::kPenUp : 0);
            put_n10(out, int(xy[1]));
        } else {
            size_t colon = w.find(':');
            // The second colour starts at 0,0,0, so an item without a slash writes three spaces
            // for it.
            long index, rgb[3], was[3] = {0, 0, 0};
            if (colon == std::string_view::npos || !parse_int(w.substr(0, colon), index))
                return fail("i:r,g,b or i:r,g,b/r,g,b");
            std::string_view rest = w.substr(colon + 1);
            size_t slash = rest.find('/');
            // Without a slash, slash is npos and substr takes all of rest, so the first colour is
            // parsed the same way in both forms.
            if (!parse_tuple(rest.substr(0, slash), 3, rgb) ||
                (slash != std::string_view::npos && !parse_tuple(rest.substr(slash + 1), 3, was)))
                return fail("i:r,g,b or i:r,g,b/r,g,b");
            if (!check_range(index, 0, 95, error)) return false;
            for (int k = 0; k < 3; ++k)
                if (!check_range(rgb[k], 0, 95, error) || !check_range(was[k], 0, 95, error))
                    return false;
            static_assert(items::kPaletteIndex == 0 && items::kPaletteRecorded == 1 &&
                          items::kPaletteWanted == 4);
            out.push_back(char(32 + index));
            // The bytes hold the colours in the opposite order to the text: the one after the
            // slash comes first. For example "5:10,20,30" gives the bytes 37, 32, 32, 32, 42, 52,
            // 62.
            for (int k = 0; k < 3; ++k) out.push_back(char(32 + was[k]));
            for (int k = 0; k < 3; ++k) out.push_back(char(32 + rgb[k]));
        }
    }
    return true;
}

bool decode_list(Enc enc, std::string_view b, std::string& out) {
    const size_t size = enc_item_width(enc);
    // Leftover bytes that do not fill an item cannot be written in list form, so the whole field
    // is refused. An empty field passes and gives "[]".
    if (b.size() % size != 0) return false;
    out = "[";
    for (size_t i = 0; i < b.size(); i += size) {
        auto c = [&](size_t k) { return uint8_t(b[i + k]); };
        if (i > 0) out += " ";
        auto n10 = [&](size_t k) { return n10_of(c(k), c(k + 1)); };
        if (enc == Enc::kSteps) {
            using items::kStepBias;
            out += std::to_string(small_of(c(items::kStepCount))) + ":" +
                   std::to_string(n10(items::kStepDx) - kStepBias) + "," +
                   std::to_string(n10(items::kStepDy) - kStepBias);
        } else if (enc == Enc::kPoints) {
            if (c(items::kPointX) & items::kPenUp) out += "m:";
            out += std::to_string(n10(items::kPointX)) + "," + std::to_string(n10(items::kPointY));
        } else {
            auto colour = [&](uint8_t at) {
                std::string t;
                for (int k = 0; k < 3; ++k)
                    t += (k ? "," : "") + std::to_string(small_of(c(at + k)));
                return t;
            };
            const uint8_t was = items::kPaletteRecorded;
            out += std::to_string(small_of(c(items::kPaletteIndex))) + ":" +
                   colour(items::kPaletteWanted);
            // Three spaces are what encode_list writes when the slash part is absent, so leaving
            // it out loses nothing. A source that spells out "/0,0,0" comes back without it but
            // has the same bytes.
            if (c(was) != ' ' || c(was + 1) != ' ' || c(was + 2) != ' ') out += "/" + colour(was);
        }
    }
    out += "]";
    return true;
}

}  // namespace

int Known::find(const char* name, bool& found) const {
    // Searching from the back lets the latest number win when a name was recorded more than once.
    // Names are compared by their characters, not by pointer.
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it)
        if (std::strcmp(it->first, name) == 0) {
            found = true;
            return it->second;
        }
    found = false;
    return 0;
}

// Fields have to be visited in order, with field_numbers called for the earlier ones, or a
// condition will not find its number. A field without a condition applies whatever known holds.
bool applies(const Field& field, const Known& known) {
    if (!field.when.name) return true;
    bool found;
    int v = known.find(field.when.name, found);
    // A number no earlier field gave is in no list.
    return found ? field.when.holds(v) : field.when.negate;
}

// Adds nothing for encodings that are not a single character of numbers, so conditions cannot
// refer to those fields.
void field_numbers(const Field& field, std::string_view bytes, Known& known) {
    Packing p = packing_of(field.enc);
    if (p.count == 0) return;
    int v[2] = {0, 0};
    // An empty field is read as the character 0, so its names still get numbers.
    unpack(field.enc, bytes.empty() ? 0 : uint8_t(bytes[0]), v);
    // Only the pointer to the name is stored, so the field description must outlive known.
    for (int k = 0; k < p.count; ++k) known.numbers.emplace_back(field.names[k], v[k]);
}

// Works in stages: fill in defaults, let a raw string bypass everything else, pack
// single-character numbers, then switch over the other encodings. field_name is kept up to date
// along the way so that an error names the right part.
bool encode_field(const Field& f, const std::vector<const Value*>& values, std::string& out,
                  std::string& field_name, std::string& error) {
    out.clear();
    field_name = f.names[0];
    // Values not given take the field's defaults.
    const size_t parts = size_t(f.parts());
    // Given its full size at once because v takes pointers to its elements, which growth would
    // invalidate.
    std::vector<Value> defaults(parts);
    std::vector<const Value*> v(parts);
    for (size_t k = 0; k < parts; ++k) {
        // A list shorter than the field's parts, a null pointer and kNone are all treated as not
        // given.
        v[k] = k < values.size() ? values[k] : nullptr;
        if (!v[k] || v[k]->kind == Value::kNone) {
            if (!f.has_defaults()) {
                // Null means neither a value nor a default exists. Each encoding below then
                // supplies its own blank.
                v[k] = nullptr;
            } else {
                defaults[k].kind = Value::kBare;
                defaults[k].text = f.defaults[k];
                v[k] = &defaults[k];
            }
        }
    }
    // A string in a field that is not a text is the field's raw bytes.
    bool textual =
        f.enc == Enc::kText || f.enc == Enc::kName || f.enc == Enc::kPad || f.enc == Enc::kCommand;
    for (size_t k = 0; k < v.size(); ++k)
        if (v[k] && v[k]->kind == Value::kString && (!textual || f.enc == Enc::kCommand)) {
            // One raw string stands for the whole field, so a value for the other name would have
            // no place. 1 - k is the index of that other name.
            if (v.size() > 1 && v[1 - k] && values.size() > 1 - k && values[1 - k]) {
                field_name = f.names[1 - k];
                error = std::string("cannot be given beside the raw bytes of ") + f.names[k];
                return false;
            }
            field_name = f.names[k];
            out = v[k]->text;
            // Only an excess is refused, and fewer bytes go out without padding. decode_field
            // rejects a field of the wrong size, so the raw form must be able to reproduce a short
            // one exactly.
            if (f.width != 0 && out.size() > f.width) {
                error = "raw bytes longer than the field's " + std::to_string(f.width);
                return false;
            }
            return true;
        }
    Packing p = packing_of(f.enc);
    if (p.count > 0) {
        int n[2] = {0, 0};
        for (int k = 0; k < p.count; ++k) {
            field_name = f.names[k];
            // A part with neither value nor default stays 0.
            if (v[k] && !parse_number(*v[k], p.parts[k], n[k], error)) return false;
        }
        out.push_back(char(pack(f.enc, n)));
        return true;
    }
    const Value* value = v[0];
    switch (f.enc) {
        case Enc::kPoint:
            // These four characters are the point 0,0 as put_n10 would write it.
            if (!value) return out = "@@@@", true;
            return encode_point(*value, out, error);
        case Enc::kN10:
        case Enc::kB96: {
            long n = 0;
            if (value && (value->kind != Value::kBare || !parse_int(value->text, n))) {
                error = "expected a number";
                return false;
            }
            if (f.enc == Enc::kN10) {
                if (!check_range(n, 0, 1023, error)) return false;
                put_n10(out, int(n));
            } else {
                // The limit is 95 * 96 + 95, the largest number that two base-96 digits hold.
                if (!check_range(n, 0, 9215, error)) return false;
                // The high digit comes first, each moved up by 32. For example 1000 is 10 * 96 +
                // 40 and gives the characters 42 and 72.
                out.push_back(char(32 + n / 96));
                out.push_back(char(32 + n % 96));
            }
            return true;
        }
        case Enc::kLetter:
        case Enc::kVar: {
            if (!value) return out = " ", true;
            std::string t = value->text;
            // The word "none" stands for the space character, which decode_field turns back into
            // "none".
            if (f.enc == Enc::kVar && t == "none") t = " ";
            // A variable may be written with a trailing dollar sign, so "A$" gives the same byte
            // as "A".
            if (f.enc == Enc::kVar && t.size() == 2 && t[1] == '$') t.resize(1);
            bool ok = value->kind == Value::kBare && t.size() == 1 && uint8_t(t[0]) > 32 &&
                      uint8_t(t[0]) < 127;
            if (f.enc == Enc::kVar)
                ok = value->kind == Value::kBare && t.size() == 1 &&
                     ((t[0] >= 'A' && t[0] <= 'Z') || (t[0] >= 'a' && t[0] <= 'z') || t[0] == ' ');
            if (!ok) {
                error = f.enc == Enc::kVar ? "expected a variable letter A-Z or a-z"
                                           : "expected a single letter";
                return false;
            }
            out = t;
            return true;
        }
        case Enc::kName:
        case Enc::kPad:
        case Enc::kText:
            // An omitted text is empty, while an omitted name or pad is filled with spaces to its
            // width.
            if (!value) return out = f.enc == Enc::kText ? "" : std::string(f.width, ' '), true;
            if (value->kind != Value::kString) {
                error = "expected a quoted string";
                return false;
            }
            out = value->text;
            if (f.width != 0) {
                if (out.size() > f.width) {
                    error = "longer than " + std::to_string(f.width) + " characters";
                    return false;
                }
                // The length is at most the width here, so resize only adds spaces. With a width
                // of 8, "AB" gets six of them.
                if (f.enc == Enc::kName || out.size() < f.width) out.resize(f.width, ' ');
            }
            return true;
        case Enc::kCommand: {
            if (!value) return true;
            if (value->kind != Value::kBraced) {
                error = "expected a command in { }";
                return false;
            }
            std::string inner_field, inner_error;
            // The braces hold a complete command line, so this goes back through the line
            // assembler. A failing inner field is named inside the message, while field_name keeps
            // naming the outer field.
            if (!assemble_line(value->text, out, inner_field, inner_error)) {
                error = (inner_field.empty() ? "" : "field " + inner_field + ": ") + inner_error;
                return false;
            }
            return true;
        }
        case Enc::kSteps:
        case Enc::kPoints:
        case Enc::kPalette:
            // A missing list is the same as an empty one: no bytes.
            if (!value) return true;
            return encode_list(f.enc, *value, out, error);
        default:
            break;
    }
    error = "no encoder";
    return false;
}

bool decode_field(const Field& f, std::string_view b, std::vector<std::string>& out) {
    out.assign(size_t(f.parts()), std::string());
    // A width of 0 marks a field of any length, so only fixed fields are checked here. out already
    // has one entry per name, even when false is returned.
    if (f.width != 0 && b.size() != f.width) return false;
    Packing p = packing_of(f.enc);
    if (p.count > 0) {
        int v[2];
        unpack(f.enc, uint8_t(b[0]), v);
        for (int k = 0; k < p.count; ++k) {
            // The encoder would refuse such a number, so the field has to be shown raw.
            if (v[k] < p.parts[k].lo || v[k] > p.parts[k].hi) return false;
            out[k] = number_text(v[k], p.parts[k]);
        }
        // Different characters may unpack to the same numbers. Packing them again and comparing
        // accepts only the character that the text would assemble to.
        return char(pack(f.enc, v)) == b[0];
    }
    auto c = [&](size_t k) { return uint8_t(b[k]); };
    switch (f.enc) {
        case Enc::kPoint:
            out[0] = std::to_string(n10_of(c(0), c(1))) + "," + std::to_string(n10_of(c(2), c(3)));
            return true;
        case Enc::kN10:
            out[0] = std::to_string(n10_of(c(0), c(1)));
            return true;
        case Enc::kB96:
            out[0] = std::to_string(b96_of(c(0), c(1)));
            return true;
        case Enc::kLetter:
            out[0] = std::string(1, char(c(0)));
            return true;
        case Enc::kVar:
            out[0] = c(0) == ' ' ? "none" : std::string(1, char(c(0)));
            return true;
        case Enc::kName: {
            // Trailing spaces can be dropped because encode_field pads a name back to its width.
            // Pads and texts below keep theirs.
            std::string_view t = b;
            while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
            out[0] = quote(t);
            return true;
        }
        case Enc::kPad:
        case Enc::kText:
            out[0] = quote(b);
            return true;
        case Enc::kCommand: {
            // The mirror of the encoder's step: the inner bytes go through the line disassembler
            // and the result is wrapped in braces.
            std::string line = disassemble_line(b);
            if (line.rfind("raw ", 0) == 0) return false;  // shown as the raw bytes instead
            out[0] = "{" + line + "}";
            return true;
        }
        case Enc::kSteps:
        case Enc::kPoints:
        case Enc::kPalette:
            return decode_list(f.enc, b, out[0]);
        default:
            return false;
    }
}

// An empty value list makes encode_field take the default of every part, so defaults are written
// in the description just as in a source line and parsed by the same rules.
std::string default_bytes(const Field& f) {
    std::string bytes, name, error;
    encode_field(f, {}, bytes, name, error);
    return bytes;
}

}  // namespace vorlane::course_format
