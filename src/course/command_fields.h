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

// The bytes an encoding takes: 0 for the ones that run to the end of the line, and
// for names and pads, whose width each field gives.
constexpr uint8_t enc_width(Enc e) {
    switch (e) {
        case Enc::kPoint:
            return 4;
        case Enc::kN10:
        case Enc::kB96:
            return 2;
        case Enc::kName:
        case Enc::kPad:
        case Enc::kText:
        case Enc::kCommand:
        case Enc::kSteps:
        case Enc::kPoints:
        case Enc::kPalette:
            return 0;
        default:
            return 1;
    }
}

// A character that holds two numbers has two names.
constexpr int enc_parts(Enc e) {
    switch (e) {
        case Enc::kModePat:
        case Enc::kLine:
        case Enc::kGoFlow:
        case Enc::kDoFlow:
        case Enc::kSpAlign:
            return 2;
        default:
            return 1;
    }
}

// The bytes of one element of a list that runs to the end of the line.
constexpr uint8_t enc_item_width(Enc e) {
    switch (e) {
        case Enc::kPoints:
            return 4;
        case Enc::kSteps:
            return 5;
        case Enc::kPalette:
            return 7;
        default:
            return 0;
    }
}

constexpr bool enc_runs_to_end(Enc e) {
    return enc_width(e) == 0 && e != Enc::kName && e != Enc::kPad;
}

// The values a number of a field may take in the readable format (each coordinate
// of a point; each element of a list). {0, -1} for fields without numbers.
struct ValueRange {
    int lo;
    int hi;
};
constexpr ValueRange enc_range(Enc e, int part = 0) {
    switch (e) {
        case Enc::kPoint:
        case Enc::kN10:
        case Enc::kPoints:
            return {0, 1023};
        case Enc::kB96:
            return {0, 9215};
        case Enc::kSmall:
        case Enc::kColour:
        case Enc::kPalette:
            return {0, 95};
        case Enc::kModePat:
            return part == 0 ? ValueRange{0, 3} : ValueRange{0, 23};
        case Enc::kMode:
            return {0, 3};
        case Enc::kLine:
            return part == 0 ? ValueRange{0, 9} : ValueRange{0, 15};
        case Enc::kBoxKind:
            return {0, 5};
        case Enc::kGoFlow:
        case Enc::kDoFlow:
        case Enc::kSpAlign:
            return part == 0 ? ValueRange{0, 15} : ValueRange{0, 5};
        case Enc::kSteps:
            return part == 0 ? ValueRange{0, 95} : ValueRange{-512, 511};
        default:
            return {0, -1};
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
        if (enc_range(f[i].enc).hi >= enc_range(f[i].enc).lo && enc_width(f[i].enc) == 1)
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

}  // namespace vorlane
