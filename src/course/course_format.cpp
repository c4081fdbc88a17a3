// The assembler and disassembler of the readable course format.
#include "course/course_format.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "course/course_format_parts.h"
#include "course/course_text.h"
#include "course/course_warnings.h"
#include "course/descriptions.h"
#include "course/nearest_name.h"
#include "course/page_header.h"

namespace vorlane {

using course_format::applies;
using course_format::decode_field;
using course_format::default_bytes;
using course_format::encode_field;
using course_format::Item;
using course_format::Known;
using course_format::quote;
using course_format::tokenize;
using course_format::Value;

namespace {

// Succeeds only if the text is a decimal number to its end: empty text and a tail as in 12x are
// refused. A number too large for long is clamped and still counts as parsed, so callers check the
// range.
bool parse_long(const std::string& s, long& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtol(s.c_str(), &end, 10);
    return *end == 0;
}

// Fields that hold text rather than numbers; their raw bytes are shown as text.
bool textual(const Field& f) {
    return f.enc == Enc::kText || f.enc == Enc::kName || f.enc == Enc::kPad ||
           f.enc == Enc::kCommand;
}

// ---- Page headers -----------------------------------------------------------------

// A page header's parts (course/page_header.h).
struct Header {
    std::optional<long> count;  // none: counted from the lines that follow
    std::string mark = std::string(1, char(header_fields::kWrittenMark));  // or nothing
    std::string code;  // the page start: the bytes from header_fields::kCode on
};

// Joins number, mark and code. The range is what fits three characters, -99 to 999, and the number
// is right-aligned: 7 becomes two spaces and a 7. It counts the header too, hence 998 commands for
// 999. out is left alone on failure.
bool header_bytes(long count, const Header& h, std::string& out, std::string& error) {
    if (count < -99 || count > 999) {
        error =
            "a page holds at most 998 command lines (its number is " + std::to_string(count) + ")";
        return false;
    }
    char number[8];
    static_assert(header_fields::kCountWidth == 3 && header_fields::kMark == 3 &&
                  header_fields::kCode == header_fields::kMark + 1);
    std::snprintf(number, sizeof number, "%3ld", count);
    out = number + h.mark + h.code;
    return true;
}

// Reads the items of a "page" line after the keyword.
bool parse_page(const std::vector<Item>& items, Header& h, std::string& field, std::string& error) {
    bool have_code = false;
    // The word, fill, rgb and code forms all write the same bytes, so a second one is refused
    // rather than replacing the first. A repeated count or mark does replace the earlier one.
    auto set_code = [&](const std::string& code) {
        if (have_code) {
            error = "only one kind of page start can be given";
            return false;
        }
        have_code = true;
        h.code = code;
        return true;
    };
    for (size_t k = 1; k < items.size(); ++k) {
        const Item& it = items[k];
        field = it.name.empty() ? it.value.text : it.name;
        if (it.name.empty()) {
            const std::string& w = it.value.text;
            if (it.value.kind != Value::kBare) return error = "unexpected value", false;
            const header_fields::StartWord* start = nullptr;
            for (const header_fields::StartWord& s : header_fields::kStartWords)
                if (w == s.word) start = &s;
            if (!start) {
                error = "unknown page start '" + w + "' (";
                for (const header_fields::StartWord& s : header_fields::kStartWords)
                    error += std::string(s.word) + ", ";
                error += "fill=, rgb=)";
                return false;
            }
            if (!set_code(std::string(1, char(start->code)))) return false;
        } else if (it.name == "fill" || it.name == "count") {
            long v;
            if (it.value.kind != Value::kBare || !parse_long(it.value.text, v))
                return error = "expected a number", false;
            if (it.name == "count") {
                h.count = v;
                continue;
            }
            if (v < 0 || v > 95)
                return error = "value " + it.value.text + " out of range 0 to 95", false;
            // The value is shifted past the control characters: fill=7 is stored as the kFill byte
            // followed by byte 39.
            if (!set_code(std::string(1, char(header_fields::kFill)) + char(32 + v))) return false;
        } else if (it.name == "rgb") {
            long c[3];
            // The added comma gives all three numbers the same ending, so one loop reads them. For
            // 10,20,30 the third round leaves at on the end of t; with a fourth number something
            // remains and the test after the loop refuses it.
            std::string t = it.value.text + ",";
            size_t at = 0;
            for (long& x : c) {
                size_t comma = t.find(',', at);
                if (it.value.kind != Value::kBare || comma == std::string::npos ||
                    !parse_long(t.substr(at, comma - at), x))
                    return error = "expected r,g,b", false;
                if (x < 0 || x > 63)
                    return error = "value " + std::to_string(x) + " out of range 0 to 63", false;
                at = comma + 1;
            }
            if (at != t.size()) return error = "expected r,g,b", false;
            std::string code;
            // No introducing byte is written for rgb; three bytes from 32 to 95 are the whole page
            // start.
            for (long x : c) code.push_back(char(32 + x));
            if (!set_code(code)) return false;
        } else if (it.name == "code" || it.name == "mark") {
            if (it.value.kind != Value::kString) return error = "expected a quoted string", false;
            if (it.name == "mark") {
                if (it.value.text.size() > 1) return error = "at most one character", false;
                h.mark = it.value.text;
            } else if (!set_code(it.value.text)) {
                return false;
            }
        } else {
            error = "not a field of a page";
            return false;
        }
    }
    field.clear();
    // Without the mark the code would move up to offset 3 and be read back as a mark, so only a
    // header with no code may omit it.
    if (h.mark.empty() && !h.code.empty()) {
        field = "mark";
        error = "a page start needs the character at offset 3";
        return false;
    }
    return true;
}

// The page line for a header's bytes; empty when it is not of the canonical form.
std::string page_text(const std::string& bytes, long extent) {
    const long n = header_fields::count_of(bytes);
    Header h;
    if (bytes.size() < header_fields::kMark) return "";
    std::string rest = bytes.substr(header_fields::kMark);
    h.mark = rest.substr(0, 1);
    h.code = rest.size() > 1 ? rest.substr(1) : "";
    std::string text = "page";
    const std::string& c = h.code;
    auto in = [](uint8_t b, int lo, int hi) { return b >= lo && b <= hi; };
    auto rgb = [&](uint8_t b) { return in(b, 32, header_fields::kFirstNonRgb - 1); };
    const header_fields::StartWord* start = nullptr;
    for (const header_fields::StartWord& s : header_fields::kStartWords)
        if (c.size() == 1 && uint8_t(c[0]) == s.code) start = &s;
    if (c.empty()) {
    } else if (start) {
        text += std::string(" ") + start->word;
    } else if (c.size() == 2 && uint8_t(c[0]) == header_fields::kFill &&
               in(uint8_t(c[1]), 32, 127)) {
        text += " fill=" + std::to_string(uint8_t(c[1]) - 32);
    } else if (c.size() == 3 && rgb(uint8_t(c[0])) && rgb(uint8_t(c[1])) && rgb(uint8_t(c[2]))) {
        text += " rgb=" + std::to_string(c[0] - 32) + "," + std::to_string(c[1] - 32) + "," +
                std::to_string(c[2] - 32);
    } else {
        text += " code=" + quote(c, false);
    }
    // extent is the number assemble_course works out from the lines that follow, so the count is
    // written down just where the course disagrees with it.
    if (n != extent) text += " count=" + std::to_string(n);
    if (h.mark != std::string(1, char(header_fields::kWrittenMark)))
        text += " mark=" + quote(h.mark, false);
    if (text == "page" && n == 1 && extent == 1) text = "end";
    // Only a text that gives back the very same bytes will do.
    std::string again, error;
    // The parsed count no longer shows how the number was spelled: 007 would be rebuilt with
    // spaces. Rebuilding the header exposes that, and the empty result makes disassemble_course
    // write a raw line.
    if (!header_bytes(n, h, again, error) || again != bytes) return "";
    return text;
}

// ---- Command lines ----------------------------------------------------------------

struct Chunk {
    const Field* field;
    std::string bytes;
    bool given;
};

// The fallback for bytes without a faithful readable form; assemble_line takes the string over
// unchanged.
std::string raw_line(std::string_view bytes) {
    return "raw " + quote(bytes);
}

}  // namespace

// Tokens become a map from name to value, the layout is walked in order to encode the fields that
// apply, and the chunks are joined behind the letter. bytes is meaningful only when the result is
// true.
bool assemble_line(std::string_view text, std::string& bytes, std::string& field,
                   std::string& message) {
    bytes.clear();
    field.clear();
    std::vector<Item> items;
    if (!tokenize(text, items, message)) return false;
    if (items.empty() || !items[0].name.empty() || items[0].value.kind != Value::kBare) {
        message = "a line begins with its command letter";
        return false;
    }
    const std::string& head = items[0].value.text;
    if (head == "raw") {
        if (items.size() != 2 || !items[1].name.empty() || items[1].value.kind != Value::kString) {
            message = "raw takes one quoted string";
            return false;
        }
        bytes = items[1].value.text;
    } else {
        const CommandFields* layout = head.size() == 1 ? find_fields(uint8_t(head[0])) : nullptr;
        if (!layout) {
            message = "unknown command '" + head + "'";
            return false;
        }
        std::map<std::string, const Value*> given;
        for (size_t k = 1; k < items.size(); ++k) {
            if (items[k].name.empty()) {
                message = "expected name=value, not '" + items[k].value.text + "'";
                return false;
            }
            // The map holds pointers into items, so items must not change from here on. emplace
            // keeps the first value and reports the repeat.
            if (!given.emplace(items[k].name, &items[k].value).second) {
                field = items[k].name;
                message = "given twice";
                return false;
            }
        }
        // A name the command has no field of is told before anything that follows from
        // it (a field that then seems missing).
        std::vector<std::string> names;
        for (const Field& f : *layout)
            for (int k = 0; k < f.parts(); ++k)
                if (std::find(names.begin(), names.end(), f.names[k]) == names.end())
                    names.push_back(f.names[k]);
        for (const auto& [name, value] : given)
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                std::string list;
                for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
                message = "unknown field '" + name + "' for " + head + " (fields: " + list + ")";
                const std::string meant = nearest_name(name, names);
                if (!meant.empty()) message += "; did you mean '" + meant + "'?";
                return false;
            }
        std::vector<Chunk> chunks;
        std::map<std::string, bool> used;
        // Conditions are tested against the numbers of fields already encoded, so a field such as
        // if has to stand in the layout before those that depend on it.
        Known known;
        for (const Field& f : *layout) {
            if (!applies(f, known)) continue;
            std::vector<const Value*> values;
            bool any = false;
            for (int k = 0; k < f.parts(); ++k) {
                const char* name = f.names[k];
                auto it = given.find(name);
                values.push_back(it == given.end() ? nullptr : it->second);
                // A combined field counts as given with just one of its parts; the others go to
                // encode_field as null.
                if (it != given.end()) any = used[name] = true;
            }
            if (f.mandatory && !any) {
                field = f.names[0];
                message = "missing";
                return false;
            }
            Chunk chunk{&f, {}, any};
            if (!encode_field(f, values, chunk.bytes, field, message)) return false;
            if (chunk.bytes.find('\n') != std::string::npos) {
                message = "a line feed cannot stand inside a line";
                return false;
            }
            std::string padded = chunk.bytes;
            padded.resize(std::max<size_t>(padded.size(), 1), '\0');
            course_format::field_numbers(f, padded, known);
            chunks.push_back(std::move(chunk));
        }
        // used holds the names read by a field that applied. In a D line with if at 2, key is a
        // known name but its field was skipped, so it is refused here instead of being dropped
        // silently.
        for (const auto& [name, value] : given)
            if (!used.count(name)) {
                field = name;
                message = "does not apply to this kind of line";
                return false;
            }
        // Trailing fields that are neither given nor always written are left out.
        size_t end = 0;
        // end is one past the last chunk that must be written. Chunks before it stay even if the
        // source did not give them, because later fields have fixed offsets.
        for (size_t k = 0; k < chunks.size(); ++k)
            if (chunks[k].given || chunks[k].field->required) end = k + 1;
        bytes = head;
        for (size_t k = 0; k < end; ++k) {
            const Chunk& c = chunks[k];
            // A short chunk in the middle would pull the following fields forward: one raw byte
            // for a two-byte field at 2 would put the field of offset 4 at 3. Width 0 marks fields
            // without a fixed size.
            if (k + 1 < end && c.field->width != 0 && c.bytes.size() != c.field->width) {
                field = c.field->names[0];
                message = "raw bytes shorter than the field's " + std::to_string(c.field->width) +
                          " can only end a line";
                return false;
            }
            bytes += c.bytes;
        }
    }
    if (bytes.find('\n') != std::string::npos) {
        field.clear();
        message = "a line feed cannot stand inside a line";
        return false;
    }
    // raw is exempt because it also stands for lines that are not commands, such as page headers
    // without a canonical form.
    if (!bytes.empty() && !is_command_letter(uint8_t(bytes[0])) && head != "raw") {
        message = "a command line begins with a letter";
        return false;
    }
    return true;
}

// Works in three steps: cut the bytes into fields, write them as text, then assemble the text and
// compare. Where a step cannot account for the bytes, the line comes out as raw instead.
std::string disassemble_line(std::string_view bytes) {
    const CommandFields* layout = !bytes.empty() && is_command_letter(uint8_t(bytes[0]))
                                      ? find_fields(uint8_t(bytes[0]))
                                      : nullptr;
    if (!layout || layout->count == 0) return raw_line(bytes);
    struct Present {
        const Field* field;
        std::string_view bytes;
    };
    std::vector<Present> present;
    Known known;
    size_t pos = 1;
    for (const Field& f : *layout) {
        if (!applies(f, known)) continue;
        // Fields must join without a gap, and this test also catches a line cut inside a field. In
        // a P line with one byte after the letter, tenths takes that byte and pos becomes 2, while
        // rest begins at 3, so the line goes out raw.
        if (f.offset != pos) return raw_line(bytes);
        if (pos >= bytes.size()) {
            if (f.required) return raw_line(bytes);
            break;
        }
        size_t size =
            f.width == 0 ? bytes.size() - pos : std::min<size_t>(f.width, bytes.size() - pos);
        std::string_view slice = bytes.substr(pos, size);
        std::string padded(slice);
        // A field cut short by the end of the line is filled up with zeros for its number; slice
        // keeps the true bytes for output and comparison.
        padded.resize(std::max<size_t>(f.width, 1), '\0');
        course_format::field_numbers(f, padded, known);
        present.push_back({&f, slice});
        pos += size;
        if (f.width == 0) break;
    }
    if (pos < bytes.size()) return raw_line(bytes);

    std::string text(1, bytes[0]);
    for (size_t k = 0; k < present.size(); ++k) {
        const Field& f = *present[k].field;
        std::string_view slice = present[k].bytes;
        bool last = k + 1 == present.size();
        // A quiet field at its default goes unmentioned, since the assembler fills it in. The
        // exception is a last field that is not required: left out of the text, it would be
        // dropped from the bytes as well.
        if (f.quiet && slice == default_bytes(f) && !(last && !f.required)) continue;
        // The decoded values, if they give back the very same bytes.
        std::vector<std::string> values;
        bool clean = decode_field(f, slice, values);
        if (clean) {
            std::vector<Item> items;
            // Sized in advance because pointers refers to its elements and growth would move them.
            std::vector<Value> parsed(values.size());
            std::vector<const Value*> pointers;
            for (size_t n = 0; n < values.size() && clean; ++n) {
                std::string error;
                // A value must read back as exactly one item, or it could not stand after name= in
                // the line.
                clean = tokenize(values[n], items, error) && items.size() == 1;
                if (clean) parsed[n] = items[0].value;
                pointers.push_back(&parsed[n]);
            }
            std::string again, name, error;
            clean = clean && encode_field(f, pointers, again, name, error) && again == slice;
        }
        if (clean) {
            for (size_t n = 0; n < values.size(); ++n)
                text += std::string(" ") + f.names[n] + "=" + values[n];
        } else {
            text += std::string(" ") + f.names[0] + "=" + quote(slice, textual(f));
        }
    }
    std::string again, field, message;
    // Single fields have been checked above; this covers what depends on the whole line, such as
    // conditions, omitted defaults and dropped trailing fields.
    if (!assemble_line(text, again, field, message) || again != bytes) return raw_line(bytes);
    return text;
}

// ---- Time stamps --------------------------------------------------------------------

void stamp_key(DosStamp s, uint8_t key[4]) {
    // Low byte before high byte, date before time. Date 7887 and time 25541, hex 1ECF and 63C5,
    // give the key CF 1E C5 63.
    key[0] = uint8_t(s.date & 0xFF);
    key[1] = uint8_t(s.date >> 8);
    key[2] = uint8_t(s.time & 0xFF);
    key[3] = uint8_t(s.time >> 8);
}

// XOR undoes itself, so the same call with the same stamp both scrambles and unscrambles. The key
// position is counted from the start of the vector, so the data has to be passed whole.
void scramble_bytes(std::vector<uint8_t>& bytes, DosStamp stamp) {
    uint8_t key[4];
    stamp_key(stamp, key);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % 4];
}

std::string stamp_text(DosStamp s) {
    // The date packs year, month and day in 7, 4 and 5 bits, the time hour, minute and
    // half-seconds in 5, 6 and 5. Date 7887 gives 1980 + 15, month 6 and day 15.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", 1980 + (s.date >> 9),
                  (s.date >> 5) & 15, s.date & 31, s.time >> 11, (s.time >> 5) & 63,
                  (s.time & 31) * 2);
    return buf;
}

bool parse_stamp(std::string_view text, DosStamp& stamp) {
    int y, mo, d, h, mi, s;
    char extra;
    std::string t(text);
    // The final %c is there to stay unmatched: with a character after the seconds sscanf returns
    // 7, and with a piece missing less than 6.
    if (std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &extra) != 6)
        return false;
    // Years end at 2107 because seven bits hold 0 to 127, and seconds must be even because halves
    // are stored. The day is checked against 31 whatever the month. %2d accepts a sign, hence the
    // tests for negative values.
    if (y < 1980 || y > 2107 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 ||
        s > 59 || s % 2 != 0 || h < 0 || mi < 0 || s < 0)
        return false;
    stamp.date = uint16_t((y - 1980) * 512 + mo * 32 + d);
    stamp.time = uint16_t(h * 2048 + mi * 32 + s / 2);
    return true;
}

std::string FormatError::text() const {
    std::string out;
    if (line > 0) out = "line " + std::to_string(line) + ": ";
    if (!field.empty()) out += "field " + field + ": ";
    return out + message;
}

// ---- Whole courses ------------------------------------------------------------------

namespace {

constexpr const char* kHeaderNames[4] = {"version", "home", "line2", "mode"};

// The index is also the line's position in the course, which assemble_course uses to check the
// order; -1 means the word is no header keyword.
int header_index(const std::string& word) {
    for (int k = 0; k < 4; ++k)
        if (word == kHeaderNames[k]) return k;
    return -1;
}

// Writes the course bytes of one header line. raw= skips the checks on content, which gives
// header_text a form for lines of unusual shape.
bool header_line(int index, const std::vector<Item>& items, std::string& out, std::string& field,
                 std::string& error) {
    if (items.size() != 2) {
        error = std::string(kHeaderNames[index]) + " takes one value";
        return false;
    }
    const Item& it = items[1];
    if (it.name == "raw") {
        if (it.value.kind != Value::kString) return error = "expected a quoted string", false;
        out = it.value.text;
        return true;
    }
    field = it.name;
    if (!it.name.empty()) return error = "unknown field", false;
    field.clear();
    bool bare_ok = index == 0 || index == 3;
    if (it.value.kind != Value::kString && !(bare_ok && it.value.kind == Value::kBare))
        return error = "expected a quoted string", false;
    const std::string& v = it.value.text;
    if (index == 0) {
        out = "@MS" + v;
    } else if (index == 3) {
        if (v.empty() || v.size() > 3 || v.find(' ') != std::string::npos)
            return error = "a video mode name has one to three characters", false;
        char buf[8];
        // One space, then the name right-aligned in three columns: E gives three spaces and an E.
        // That is four characters at most, so buf has room.
        std::snprintf(buf, sizeof buf, " %3s", v.c_str());
        out = buf;
    } else {
        out = v;
    }
    return true;
}

std::string header_text(int index, const std::string& bytes) {
    std::string name = kHeaderNames[index];
    // The three leading characters are dropped here and put back by header_line; a version line
    // that lacks them takes the raw form at the end.
    if (index == 0 && bytes.rfind("@MS", 0) == 0) return name + " " + quote(bytes.substr(3));
    if (index == 1 || index == 2) return name + " " + quote(bytes);
    if (index == 3) {
        std::string v = bytes.substr(std::min<size_t>(bytes.size(), 1));
        v.erase(0, v.find_first_not_of(' '));
        bool plain = !v.empty() && v.size() <= 3;
        // A bare word only when the tokenizer reads it back as one.
        for (char c : v) plain = plain && c > ' ' && c < 127 && !std::strchr("\"#=[{", c);
        char buf[8];
        // plain comes first because it limits v to what buf can hold. Formatting v again must then
        // give the very same bytes; a name aligned to the left, say, keeps its spacing through
        // raw=.
        if (plain && (std::snprintf(buf, sizeof buf, " %3s", v.c_str()), bytes == buf))
            return name + " " + v;
    }
    return name + " raw=" + quote(bytes);
}

// One course line during assembly. A page line keeps its header here and has empty bytes until the
// lines after it are known.
struct OutLine {
    std::string bytes;
    bool page = false;
    Header header;
    int source_line = 0;
};

}  // namespace

// The first pass turns source lines into course lines, the second numbers the pages, then line
// ends are added. out.bytes is filled after the last check, so it is empty on failure. The
// scrambled flag and stamp are only recorded: scramble_bytes is not called here.
bool assemble_course(std::string_view source, Assembly& out, FormatError& error) {
    out = Assembly{};
    error = FormatError{};
    std::vector<OutLine> lines;
    bool crlf = false, unterminated = false;
    size_t start = 0;
    int number = 0;
    auto fail = [&](const std::string& field, const std::string& message) {
        error.line = number;
        error.field = field;
        error.message = message;
        return false;
    };
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        std::string_view text = source.substr(start, end - start);
        start = end + 1;
        ++number;
        std::vector<Item> items;
        std::string message, field;
        if (!tokenize(text, items, message)) return fail("", message);
        if (items.empty()) continue;
        if (!items[0].name.empty() || items[0].value.kind != Value::kBare)
            return fail("", "a line begins with a command letter or a keyword");
        const std::string& head = items[0].value.text;
        int header = header_index(head);
        OutLine line;
        line.source_line = number;
        // The three directives describe the file rather than a line of it. They add nothing to
        // lines, so they may stand between other lines without disturbing the header order.
        if (head == "line-ends") {
            if (items.size() != 2 || (items[1].value.text != "crlf" && items[1].value.text != "lf"))
                return fail("", "line-ends takes crlf or lf");
            crlf = items[1].value.text == "crlf";
            continue;
        } else if (head == "unterminated") {
            if (items.size() != 1) return fail("", "unterminated takes no value");
            unterminated = true;
            continue;
        } else if (head == "scrambled") {
            out.scrambled = true;
            if (items.size() == 2) {
                if (!parse_stamp(items[1].value.text, out.stamp))
                    return fail("",
                                "expected a time stamp YYYY-MM-DDTHH:MM:SS with an even second"
                                " between 1980 and 2107");
                out.has_stamp = true;
            } else if (items.size() != 1) {
                return fail("", "scrambled takes at most a time stamp");
            }
            continue;
        } else if (header >= 0) {
            // A header is accepted only at its own position, so a repeated or skipped one shows in
            // the number of lines so far: home needs exactly one line before it.
            if (int(lines.size()) != header)
                return fail("", head + " belongs in line " + std::to_string(header + 1) +
                                    " of the course, after " +
                                    (header ? kHeaderNames[header - 1] : "nothing"));
            if (!header_line(header, items, line.bytes, field, message))
                return fail(field, message);
        } else {
            if (lines.size() < 4)
                return fail("",
                            "a course begins with its four header lines: version, home, "
                            "line2 and mode");
            if (head == "page" || head == "end") {
                line.page = true;
                if (head == "end") {
                    if (items.size() != 1) return fail("", "end takes no fields");
                    // A fixed 1, so command lines after end do not raise it as they do for a page.
                    line.header.count = 1;
                } else if (!parse_page(items, line.header, field, message)) {
                    return fail(field, message);
                }
            } else if (!assemble_line(text, line.bytes, field, message)) {
                return fail(field, message);
            }
        }
        lines.push_back(std::move(line));
    }
    // Page numbers count the header and the command lines that follow it.
    for (size_t k = 0; k < lines.size(); ++k) {
        if (!lines[k].page) continue;
        long count = 1;
        // Stops at the next page line and also at a raw line that does not start with a command
        // letter. Three commands after a page make 4.
        for (size_t j = k + 1; j < lines.size() && !lines[j].page && !lines[j].bytes.empty() &&
                               is_command_letter(uint8_t(lines[j].bytes[0]));
             ++j)
            ++count;
        std::string message;
        if (!header_bytes(lines[k].header.count.value_or(count), lines[k].header, lines[k].bytes,
                          message)) {
            // fail reports number, which stands at the end of the source by now.
            number = lines[k].source_line;
            return fail("", message);
        }
    }
    std::vector<AssembledLine> assembled;
    // Needs the finished page headers, so it cannot move above the numbering pass. Warnings do not
    // make the call fail.
    for (const OutLine& l : lines) assembled.push_back({l.bytes, l.source_line});
    out.warnings = course_warnings(assembled);
    for (size_t k = 0; k < lines.size(); ++k) {
        out.bytes.insert(out.bytes.end(), lines[k].bytes.begin(), lines[k].bytes.end());
        if (k + 1 < lines.size() || !unterminated) {
            if (crlf) out.bytes.push_back('\r');
            out.bytes.push_back('\n');
        }
    }
    return true;
}

// Expects bytes that are already unscrambled: options.scrambled only adds the line that records
// the stamp. text_lines, if given, receives the output line number, counted from 1, of each course
// line.
std::string disassemble_course(const std::vector<uint8_t>& bytes, const DumpOptions& options,
                               std::vector<int>* text_lines) {
    std::string all(bytes.begin(), bytes.end());
    size_t feeds = 0, crlfs = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == '\n') {
            ++feeds;
            crlfs += i > 0 && all[i - 1] == '\r';
        }
    // One bare line feed is enough to make this false. Carriage returns then stay part of their
    // lines' bytes, so a mixed file does not lose them.
    bool crlf = feeds > 0 && feeds == crlfs;
    bool unterminated = !all.empty() && all.back() != '\n';
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        // crlf means that each line feed has a carriage return before it, so end - 1 is never
        // before start. A last line without a line feed has nothing to remove.
        size_t stop = crlf && end < all.size() ? end - 1 : end;
        lines.push_back(all.substr(start, stop - start));
        start = end + 1;
    }

    std::string out = "# vorlane course source (vorlane-asm turns it back into the course file)\n";
    if (options.scrambled) out += "scrambled " + stamp_text(options.stamp) + "\n";
    if (crlf) out += "line-ends crlf\n";
    if (unterminated) out += "unterminated\n";
    out += "\n";
    int page = 0;
    int written = int(std::count(out.begin(), out.end(), '\n'));
    if (text_lines) text_lines->clear();
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        // From the fifth line on, a line that does not start with a command letter is a page
        // header, and it takes two output lines because of the blank one before it.
        const bool header = k >= 4 && !(!line.empty() && is_command_letter(uint8_t(line[0])));
        if (text_lines) text_lines->push_back(written + (header ? 2 : 1));
        written += header ? 2 : 1;
        if (k < 4) {
            out += header_text(int(k), line) + "\n";
            continue;
        }
        if (!line.empty() && is_command_letter(uint8_t(line[0]))) {
            out += "    " + disassemble_line(line) + "\n";
            continue;
        }
        long extent = 1;
        for (size_t j = k + 1;
             j < lines.size() && !lines[j].empty() && is_command_letter(uint8_t(lines[j][0])); ++j)
            ++extent;
        std::string text = page_text(line, extent);
        if (text.empty()) text = raw_line(line);
        if (text != "end") {
            ++page;
            // Padding to 32 columns lines the page comments up; a longer text keeps its length.
            text.resize(std::max<size_t>(text.size(), 32), ' ');
            text += " # page " + std::to_string(page);
        }
        out += "\n" + text + "\n";
    }
    return out;
}

}  // namespace vorlane
