#pragma once
// The fields of every command line, each described once: its names, its offset after
// the command letter, its encoding, its default and when it applies. The handlers read
// their fields through these rows (course/field_access.h), the readable course format
// prints and parses lines with them, and the build checks every command's rows: a
// field that does not start where the one before it ends (a wrong offset, a gap or an
// overlap), a name given twice or a wrong width fails to compile.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "course/encodings.h"

namespace vorlane {

// How a field's bytes hold its value.
enum class Enc : uint8_t {
    kPoint,    // 4 characters: two 10-bit numbers "x,y"
    kN10,      // 2 characters: 10-bit number
    kB96,      // 2 characters: base-96 number
    kSmall,    // 1 character: character - 32
    kColour,   // a small number with colour names
    kModePat,  // 1 character: write mode (v & 3) and fill pattern (v >> 2)
    kMode,     // 1 character: write mode
    kLine,     // 1 character: line style (v >> 4) and thickness (v & 15)
    kBoxKind,  // 1 character: box kind
    kGoFlow,   // 1 character: kind (v / 6) and condition (v % 6) of 'G'
    kDoFlow,   // the same for 'D'
    kSpAlign,  // 1 character: character spacing (v / 6) and alignment (v % 6)
    kLetter,   // 1 character: a sub-command letter
    kVar,      // 1 character: a variable letter, or a blank
    kName,     // fixed width: a name padded with blanks
    kPad,      // fixed width: bytes that are not read, normally blanks
    kText,     // to the end of the line: bytes
    kCommand,  // to the end of the line: a complete command line
    kSteps,    // to the end of the line: steps of a moving area, 5 characters each
    kPoints,   // to the end of the line: polyline points, 4 characters each
    kPalette,  // to the end of the line: palette groups, 7 characters each
};

// The values a number of a field may take in the readable format (each coordinate
// of a point; each element of a list). {0, -1} for fields without numbers.
struct ValueRange {
    int lo;
    int hi;
};

// A keyword of a number in the readable format (digits are always accepted too).
struct Word {
    const char* text;
    int value;
};
struct Words {
    const Word* first = nullptr;
    uint8_t count = 0;
    constexpr const Word* begin() const { return first; }
    constexpr const Word* end() const { return first + count; }
    constexpr bool empty() const { return count == 0; }
};
template <size_t N>
constexpr Words words(const Word (&w)[N]) {
    return Words{w, uint8_t(N)};
}

inline constexpr Word kModeWords[] = {{"keep", 0}, {"opaque", 1}, {"transparent", 2}, {"xor", 3}};
inline constexpr Word kPatternWords[] = {{"none", 0}, {"solid", 8}};
inline constexpr Word kBoxWords[] = {{"plain", 0}, {"double", 1}, {"shadow", 2}, {"rounded", 3}};
inline constexpr Word kAlignWords[] = {{"left", 0}, {"right", 1}, {"justify", 2}, {"centre", 3}};
inline constexpr Word kGoWords[] = {{"stop", 0},   {"line", 1},  {"return", 2},      {"page", 3},
                                    {"course", 4}, {"label", 5}, {"course_label", 6}};
inline constexpr Word kDoWords[] = {{"nothing", 0}, {"line", 1},   {"erase", 2},
                                    {"page", 3},    {"return", 4}, {"label", 5}};
inline constexpr Word kIfWords[] = {
    {"always", 0}, {"key", 1}, {"equal", 2}, {"set", 3}, {"clear", 4}};
inline constexpr Word kColourWords[] = {
    {"white", 0},     {"black", 1},     {"red", 2},         {"green", 3},
    {"blue", 4},      {"cyan", 5},      {"yellow", 6},      {"magenta", 7},
    {"lightgrey", 8}, {"darkgrey", 9},  {"darkred", 10},    {"darkgreen", 11},
    {"darkblue", 12}, {"darkcyan", 13}, {"darkyellow", 14}, {"darkmagenta", 15},
};

// What each encoding is, one row per encoding in the order of Enc. Everything that
// reads or shows fields (the handlers, the readable format, the field table of the
// documents, the course warnings and vorlane-check) takes these facts from here.
struct Encoding {
    Enc enc;
    const char* name;     // as the field table of the documents shows it
    uint8_t width;        // 0: the field gives it (names, pads), or to the end of the line
    uint8_t item_width;   // the bytes of one element of a list
    uint8_t parts;        // numbers in one character: 2 for a character of two numbers
    ValueRange range[2];  // of each number; {0, -1}: no numbers
    Words words[2];       // keywords of each number in the readable format
    bool print_words;     // the readable format prints the keywords, not the digits
};

inline constexpr ValueRange kNoNumber{0, -1};
inline constexpr Encoding kEncodings[] = {
    {Enc::kPoint, "point", 4, 0, 1, {{0, 1023}, kNoNumber}, {}, false},
    {Enc::kN10, "10-bit", 2, 0, 1, {{0, 1023}, kNoNumber}, {}, false},
    {Enc::kB96, "base-96", 2, 0, 1, {{0, 9215}, kNoNumber}, {}, false},
    {Enc::kSmall, "small", 1, 0, 1, {{0, 95}, kNoNumber}, {{}, {}}, false},
    {Enc::kColour, "colour", 1, 0, 1, {{0, 95}, kNoNumber}, {words(kColourWords), {}}, false},
    {Enc::kModePat,
     "mode, pattern",
     1,
     0,
     2,
     {{0, 3}, {0, 23}},
     {words(kModeWords), words(kPatternWords)},
     true},
    {Enc::kMode, "mode", 1, 0, 1, {{0, 3}, kNoNumber}, {words(kModeWords), {}}, true},
    {Enc::kLine, "style, thickness", 1, 0, 2, {{0, 9}, {0, 15}}, {{}, {}}, false},
    {Enc::kBoxKind, "box kind", 1, 0, 1, {{0, 5}, kNoNumber}, {words(kBoxWords), {}}, true},
    {Enc::kGoFlow,
     "kind, condition",
     1,
     0,
     2,
     {{0, 15}, {0, 5}},
     {words(kGoWords), words(kIfWords)},
     true},
    {Enc::kDoFlow,
     "kind, condition",
     1,
     0,
     2,
     {{0, 15}, {0, 5}},
     {words(kDoWords), words(kIfWords)},
     true},
    // The spacing is printed as digits, the alignment as a word.
    {Enc::kSpAlign, "spacing, align", 1, 0, 2, {{0, 15}, {0, 5}}, {{}, words(kAlignWords)}, true},
    {Enc::kLetter, "letter", 1, 0, 1, {kNoNumber, kNoNumber}, {}, false},
    {Enc::kVar, "variable", 1, 0, 1, {kNoNumber, kNoNumber}, {}, false},
    {Enc::kName, "name", 0, 0, 1, {kNoNumber, kNoNumber}, {}, false},
    {Enc::kPad, "pad", 0, 0, 1, {kNoNumber, kNoNumber}, {}, false},
    {Enc::kText, "text", 0, 0, 1, {kNoNumber, kNoNumber}, {}, false},
    {Enc::kCommand, "command", 0, 0, 1, {kNoNumber, kNoNumber}, {}, false},
    {Enc::kSteps, "steps", 0, 5, 1, {{0, 95}, {-512, 511}}, {}, false},
    {Enc::kPoints, "points", 0, 4, 1, {{0, 1023}, kNoNumber}, {}, false},
    {Enc::kPalette, "palette", 0, 7, 1, {{0, 95}, kNoNumber}, {}, false},
};

constexpr bool encodings_in_order() {
    for (size_t i = 0; i < std::size(kEncodings); ++i)
        if (size_t(kEncodings[i].enc) != i) return false;
    return size_t(Enc::kPalette) + 1 == std::size(kEncodings);
}
static_assert(encodings_in_order(), "kEncodings has one row per encoding, in the order of Enc");

constexpr const Encoding& encoding(Enc e) {
    return kEncodings[size_t(e)];
}
constexpr uint8_t enc_width(Enc e) {
    return encoding(e).width;
}
constexpr int enc_parts(Enc e) {
    return encoding(e).parts;
}
constexpr uint8_t enc_item_width(Enc e) {
    return encoding(e).item_width;
}
constexpr bool enc_runs_to_end(Enc e) {
    return enc_width(e) == 0 && e != Enc::kName && e != Enc::kPad;
}
constexpr ValueRange enc_range(Enc e, int part = 0) {
    return encoding(e).range[part];
}
// One character that holds one or two numbers.
constexpr bool enc_one_char_numbers(Enc e) {
    return enc_width(e) == 1 && enc_range(e).hi >= enc_range(e).lo;
}
// A fixed-width field whose bytes hold numbers (not a list, a letter or a text).
constexpr bool enc_numeric(Enc e) {
    return enc_width(e) != 0 && enc_range(e).hi >= enc_range(e).lo;
}

// The elements of the lists, each laid out once for the handlers and the readable
// format.
namespace items {
// A palette group: the logical colour, the colour the line recorded before the change
// (r, g, b), the colour it sets (r, g, b); small numbers each.
inline constexpr uint8_t kPaletteIndex = 0;
inline constexpr uint8_t kPaletteRecorded = 1;
inline constexpr uint8_t kPaletteWanted = 4;
// A step of a moving area: a count (a small number), then dx and dy as 10-bit numbers
// kStepBias above the step.
inline constexpr uint8_t kStepCount = 0;
inline constexpr uint8_t kStepDx = 1;
inline constexpr uint8_t kStepDy = 3;
inline constexpr int kStepBias = 512;
// A polyline point: x and y as 10-bit numbers; bit kPenUp of the first character
// moves there without drawing.
inline constexpr uint8_t kPointX = 0;
inline constexpr uint8_t kPointY = 2;
inline constexpr uint8_t kPenUp = 0x10;
static_assert(kPaletteWanted + 3 == enc_item_width(Enc::kPalette));
static_assert(kStepDy + 2 == enc_item_width(Enc::kSteps));
static_assert(kPointY + 2 == enc_item_width(Enc::kPoints));
}  // namespace items

// The numbers of a one-character field, as the player reads them from the character
// c. Every reader takes them from here: the handlers (course/field_access.h), the
// readable format, the course warnings and vorlane-check.
struct CharNumbers {
    int first = 0;
    int second = 0;
};
constexpr CharNumbers char_numbers(Enc e, uint8_t c) {
    const int v = small_of(c);
    switch (e) {
        case Enc::kModePat:
            return {v & 3, v >> 2};
        case Enc::kMode:
            return {v & 3, 0};
        case Enc::kLine:
            return {v >> 4, v & 15};
        case Enc::kBoxKind:
            return {((v % 6) + 6) % 6, 0};  // modulo 6: 0 to 5 for every character
        case Enc::kGoFlow:
        case Enc::kDoFlow:
        case Enc::kSpAlign:
            return {pair_of(c).high, pair_of(c).low};  // divided unsigned
        default:
            return {v, 0};
    }
}
// The character the readable format writes for the numbers (char_numbers' inverse
// for every value in the encoding's ranges).
constexpr uint8_t char_of(Enc e, CharNumbers n) {
    switch (e) {
        case Enc::kModePat:
            return uint8_t(32 + n.second * 4 + n.first);
        case Enc::kLine:
            return uint8_t(32 + n.first * 16 + n.second);
        case Enc::kGoFlow:
        case Enc::kDoFlow:
        case Enc::kSpAlign:
            return uint8_t(32 + n.first * 6 + n.second);
        default:
            return uint8_t(32 + n.first);
    }
}

// When a field applies: always, or when a number of an earlier field is (or is not)
// one of a few values.
struct When {
    const char* name = nullptr;  // null: always
    bool negate = false;
    uint8_t count = 0;
    int8_t values[4] = {};

    constexpr bool holds(int v) const {
        bool in = false;
        for (int k = 0; k < count; ++k) in = in || values[k] == v;
        return in != negate;
    }
};

struct Field {
    const char* names[2] = {nullptr, nullptr};  // one, or two for a character of two numbers
    uint8_t offset = 0;                         // after the command letter, from 1
    uint8_t width = 0;                          // 0: up to the end of the line
    Enc enc = Enc::kText;
    bool required = true;                          // always written, even when not given
    bool quiet = false;                            // left out of the dump when it has its default
    bool mandatory = false;                        // must be given in the source
    const char* defaults[2] = {nullptr, nullptr};  // per name; null: the encoding's own
    When when;
    const char* meaning = nullptr;  // what the field holds, in a few words

    constexpr int parts() const { return enc_parts(enc); }
    constexpr bool has_defaults() const { return defaults[0] != nullptr; }
    constexpr ValueRange range(int part = 0) const { return enc_range(enc, part); }
};

// A field whose encoding is part of its type, so that a handler reading it gets the
// value of that encoding (course/field_access.h) and cannot read it as another.
template <Enc E>
struct FieldOf : Field {
    // Must be given in the source.
    constexpr FieldOf must() const {
        FieldOf f = *this;
        f.mandatory = true;
        return f;
    }
    // Not written when not given, like the rest of a line.
    constexpr FieldOf optional() const {
        FieldOf f = *this;
        f.required = false;
        return f;
    }
    // Left out of the dump when it holds its default.
    constexpr FieldOf quiet_default() const {
        FieldOf f = *this;
        f.quiet = true;
        return f;
    }
    constexpr FieldOf or_else(const char* first, const char* second = nullptr) const {
        FieldOf f = *this;
        f.defaults[0] = first;
        f.defaults[1] = second;
        return f;
    }
    // What the field holds, for the documents and vorlane-asm --list.
    constexpr FieldOf means(const char* text) const {
        FieldOf f = *this;
        f.meaning = text;
        return f;
    }
    constexpr FieldOf wide(uint8_t bytes) const {
        FieldOf f = *this;
        f.width = bytes;
        return f;
    }
    // Applies only when the number `name` of an earlier field is one of `values`.
    constexpr FieldOf only_if(const char* name, std::initializer_list<int> values) const {
        return with_condition(name, false, values);
    }
    // Applies only when it is none of them.
    constexpr FieldOf unless(const char* name, std::initializer_list<int> values) const {
        return with_condition(name, true, values);
    }

private:
    constexpr FieldOf with_condition(const char* name, bool negate,
                                     std::initializer_list<int> values) const {
        FieldOf f = *this;
        f.when.name = name;
        f.when.negate = negate;
        f.when.count = 0;
        for (int v : values) f.when.values[f.when.count++] = int8_t(v);
        return f;
    }
};

template <Enc E>
constexpr FieldOf<E> field(const char* name, uint8_t offset) {
    FieldOf<E> f;
    f.names[0] = name;
    f.offset = offset;
    f.enc = E;
    f.width = enc_width(E);
    // Pads and the rest of a line are optional and only shown when they hold something.
    f.required = enc_width(E) != 0;
    f.quiet = !f.required;
    return f;
}
template <Enc E>
constexpr FieldOf<E> field(const char* first, const char* second, uint8_t offset) {
    FieldOf<E> f = field<E>(first, offset);
    f.names[1] = second;
    return f;
}
// Names and pads take their width.
template <Enc E>
constexpr FieldOf<E> field(const char* name, uint8_t offset, uint8_t width) {
    static_assert(E == Enc::kName || E == Enc::kPad, "only names and pads have a width");
    FieldOf<E> f = field<E>(name, offset).wide(width);
    f.required = E != Enc::kPad;
    f.quiet = !f.required;
    return f;
}

// A command's rows.
struct CommandFields {
    char letter;
    const char* name;
    const Field* fields;
    size_t count;
    const char* meaning = nullptr;  // what the command does, in one line

    constexpr const Field* begin() const { return fields; }
    constexpr const Field* end() const { return fields + count; }
};

// ---- The check ---------------------------------------------------------------------
// Each of these is declared and never defined: a description that breaks a rule calls
// one while the compiler evaluates the check, and the compiler names it in its error.
namespace fields_check {
void a_field_does_not_start_where_the_field_before_it_ends();
void a_field_follows_the_field_that_runs_to_the_end_of_the_line();
void the_fields_do_not_end_with_one_that_runs_to_the_end_of_the_line();
void a_field_name_stands_twice_in_one_line();
void a_field_has_a_name_missing_or_too_many();
void a_field_has_the_wrong_width_for_its_encoding();
void a_field_has_defaults_for_some_of_its_names_only();
void a_condition_names_no_number_of_an_earlier_field();
void a_command_has_no_fields();

constexpr bool same(const char* a, const char* b) {
    if (!a || !b) return a == b;
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// Whether one of the fields before `upto` gives the number `name`.
constexpr bool earlier_number(const Field* f, size_t upto, const char* name) {
    for (size_t i = 0; i < upto; ++i)
        if (enc_one_char_numbers(f[i].enc))
            for (int k = 0; k < f[i].parts(); ++k)
                if (same(f[i].names[k], name)) return true;
    return false;
}

// Walks the fields that apply when the numbers named in conditions take the values
// `a` (the first name) and `b` (any other).
constexpr void walk(const Field* f, size_t n, const char* first_name, int a, int b) {
    uint32_t pos = 1;
    bool tail = false;
    const char* seen[32] = {};
    size_t seen_count = 0;
    for (size_t i = 0; i < n; ++i) {
        if (f[i].when.name && !f[i].when.holds(same(f[i].when.name, first_name) ? a : b)) continue;
        if (tail) a_field_follows_the_field_that_runs_to_the_end_of_the_line();
        if (f[i].offset != pos) a_field_does_not_start_where_the_field_before_it_ends();
        for (int k = 0; k < f[i].parts(); ++k) {
            for (size_t s = 0; s < seen_count; ++s)
                if (same(seen[s], f[i].names[k])) a_field_name_stands_twice_in_one_line();
            if (seen_count < 32) seen[seen_count++] = f[i].names[k];
        }
        pos += f[i].width;
        tail = f[i].width == 0;
    }
    if (!tail) the_fields_do_not_end_with_one_that_runs_to_the_end_of_the_line();
}

// True, or a compile error that names the broken rule.
constexpr bool fields_are_sound(const Field* f, size_t n) {
    if (n == 0) a_command_has_no_fields();
    const char* first_name = nullptr;
    for (size_t i = 0; i < n; ++i) {
        const Field& x = f[i];
        for (int k = 0; k < 2; ++k)
            if ((x.names[k] != nullptr) != (k < x.parts()))
                a_field_has_a_name_missing_or_too_many();
        const bool sized = x.enc == Enc::kName || x.enc == Enc::kPad;
        if (sized ? x.width == 0 : x.width != enc_width(x.enc))
            a_field_has_the_wrong_width_for_its_encoding();
        if (x.has_defaults() && (x.defaults[1] != nullptr) != (x.parts() == 2))
            a_field_has_defaults_for_some_of_its_names_only();
        if (x.when.name) {
            if (!earlier_number(f, i, x.when.name))
                a_condition_names_no_number_of_an_earlier_field();
            if (!first_name) first_name = x.when.name;
        }
    }
    // Every value the conditions name, and one none of them names.
    int values[2][9] = {};
    int counts[2] = {0, 0};
    for (size_t i = 0; i < n; ++i) {
        const When& w = f[i].when;
        if (!w.name) continue;
        const int which = same(w.name, first_name) ? 0 : 1;
        for (int k = 0; k < w.count; ++k) {
            bool known = false;
            for (int j = 0; j < counts[which]; ++j)
                known = known || values[which][j] == w.values[k];
            if (!known && counts[which] < 8) values[which][counts[which]++] = w.values[k];
        }
    }
    for (int which = 0; which < 2; ++which) values[which][counts[which]++] = 99;
    for (int a = 0; a < counts[0]; ++a)
        for (int b = 0; b < counts[1]; ++b) walk(f, n, first_name, values[0][a], values[1][b]);
    return true;
}
}  // namespace fields_check

template <size_t N>
constexpr CommandFields describe(char letter, const char* name, const Field (&fields)[N]) {
    return fields_check::fields_are_sound(fields, N) ? CommandFields{letter, name, fields, N}
                                                     : CommandFields{};
}
// The same, with the command's meaning in one line.
template <size_t N>
constexpr CommandFields describe(char letter, const char* name, const char* meaning,
                                 const Field (&fields)[N]) {
    CommandFields c = describe(letter, name, fields);
    c.meaning = meaning;
    return c;
}

}  // namespace vorlane
