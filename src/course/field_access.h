#pragma once
// Reading a command line's fields by their description: read(text, line, field) gives
// the value of the field's encoding, so no handler writes an offset. Every byte goes
// through the course text's accessor, so a field beyond the line's or the buffer's
// end decodes from NULs (course/encodings.h).
#include <cstdint>
#include <string>

#include "course/command_fields.h"
#include "course/encodings.h"
#include "course/field_values.h"

namespace vorlane {

struct ModePattern {
    WriteMode mode;
    int pattern;  // index into the fill masks (v >> 2)
};
struct LineLook {
    int style;      // v >> 4
    int thickness;  // v & 15
};
struct GoFlow {
    GoKind kind;
    Condition condition;
};
struct DoFlow {
    DoKind kind;
    Condition condition;
};
struct SpacingAlign {
    uint16_t spacing;
    uint16_t align;
};

// Where a field begins, for the fields that are read or written in place.
inline Pos where(Pos line, const Field& f) {
    return line + f.offset;
}

inline Point read(const CourseText& t, Pos line, const FieldOf<Enc::kPoint>& f) {
    return decode_point(t, where(line, f));
}
inline uint16_t read(const CourseText& t, Pos line, const FieldOf<Enc::kN10>& f) {
    return decode_10bit(t, where(line, f));
}
inline int16_t read(const CourseText& t, Pos line, const FieldOf<Enc::kB96>& f) {
    return decode_base96(t, where(line, f));
}
// The numbers of a one-character field, decoded as by every other reader.
template <Enc E>
inline CharNumbers numbers(const CourseText& t, Pos line, const FieldOf<E>& f) {
    return char_numbers(E, t.at(where(line, f)));
}

inline int16_t read(const CourseText& t, Pos line, const FieldOf<Enc::kSmall>& f) {
    return int16_t(numbers(t, line, f).first);
}
inline int16_t read(const CourseText& t, Pos line, const FieldOf<Enc::kColour>& f) {
    return int16_t(numbers(t, line, f).first);
}
inline WriteMode read(const CourseText& t, Pos line, const FieldOf<Enc::kMode>& f) {
    return WriteMode(numbers(t, line, f).first);
}
inline ModePattern read(const CourseText& t, Pos line, const FieldOf<Enc::kModePat>& f) {
    const CharNumbers v = numbers(t, line, f);
    return {WriteMode(v.first), v.second};
}
inline LineLook read(const CourseText& t, Pos line, const FieldOf<Enc::kLine>& f) {
    const CharNumbers v = numbers(t, line, f);
    return {v.first, v.second};
}
inline int read(const CourseText& t, Pos line, const FieldOf<Enc::kBoxKind>& f) {
    return numbers(t, line, f).first;
}
inline GoFlow read(const CourseText& t, Pos line, const FieldOf<Enc::kGoFlow>& f) {
    const CharNumbers v = numbers(t, line, f);
    return {GoKind(v.first), Condition(v.second)};
}
inline DoFlow read(const CourseText& t, Pos line, const FieldOf<Enc::kDoFlow>& f) {
    const CharNumbers v = numbers(t, line, f);
    return {DoKind(v.first), Condition(v.second)};
}
inline SpacingAlign read(const CourseText& t, Pos line, const FieldOf<Enc::kSpAlign>& f) {
    const CharNumbers v = numbers(t, line, f);
    return {uint16_t(v.first), uint16_t(v.second)};
}
inline uint8_t read(const CourseText& t, Pos line, const FieldOf<Enc::kLetter>& f) {
    return t.at(where(line, f));
}
inline uint8_t read(const CourseText& t, Pos line, const FieldOf<Enc::kVar>& f) {
    return t.at(where(line, f));
}

// The bytes of a text that runs to the end of the line; empty when the line ends
// before the field (not the next line's bytes).
inline std::string read(const CourseText& t, Pos line, const FieldOf<Enc::kText>& f) {
    return t.line_length(line) > f.offset ? t.text_from(where(line, f)) : std::string();
}
// All the bytes of a name field, NULs where the line is shorter.
inline std::string read(const CourseText& t, Pos line, const FieldOf<Enc::kName>& f) {
    std::string s;
    for (Pos i = 0; i < f.width; ++i) s += char(t.at(where(line, f) + i));
    return s;
}
// Where element k of a list field (points, steps, palette groups) begins.
inline Pos item_at(Pos line, const Field& f, int k) {
    return where(line, f) + Pos(k) * enc_item_width(f.enc);
}

// The complete elements of a list field in the line.
inline int item_count(const CourseText& t, Pos line, const Field& f) {
    const uint32_t chars = t.line_length(line);
    return chars > f.offset ? int((chars - f.offset) / enc_item_width(f.enc)) : 0;
}

// Element k of a steps list: a count, then dx and dy as 10-bit numbers
// items::kStepBias above the step.
struct StepItem {
    int16_t count;
    uint16_t dx;
    uint16_t dy;
};
inline StepItem read_step(const CourseText& t, Pos line, const FieldOf<Enc::kSteps>& f, int k) {
    const Pos at = item_at(line, f, k);
    return {decode_small(t, at + items::kStepCount), decode_10bit(t, at + items::kStepDx),
            decode_10bit(t, at + items::kStepDy)};
}

// A line caches a colour in its own field (the colour under its reference point).
inline void write(CourseText& t, Pos line, const FieldOf<Enc::kColour>& f, int colour) {
    encode_small(t, where(line, f), colour);
}

}  // namespace vorlane
