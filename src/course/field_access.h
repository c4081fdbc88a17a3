#pragma once
// Reading a command line's fields by their description: read(text, line, field) gives
// the value of the field's encoding, so no handler writes an offset. Every byte goes
// through the course text's accessor, so a field beyond the line's or the buffer's
// end decodes from NULs (course/encodings.h).
#include <cstdint>

#include "course/command_fields.h"
#include "course/encodings.h"

namespace vorlane {

// Write modes of drawing lines.
enum class WriteMode : uint8_t { Keep = 0, Opaque = 1, Transparent = 2, Xor = 3 };

// Box kinds; 4 and 5 draw nothing.
enum class BoxKind : uint8_t { Plain = 0, DoubleFrame = 1, Shadow = 2, Rounded = 3 };

// What 'G' does; 7 and above do nothing and go on.
enum class GoKind : uint16_t {
    Stop = 0,
    Line = 1,
    Return = 2,
    Page = 3,
    Course = 4,
    Label = 5,
    CourseLabel = 6
};
// What 'D' does; 0 and 7 and above do nothing.
enum class DoKind : uint16_t {
    Nothing = 0,
    Line = 1,
    ErasedLine = 2,
    Call = 3,
    Return = 4,
    Label = 5,
    Label2 = 6
};
// When 'G' and 'D' act; 5 and above act always, like 0.
enum class Condition : uint16_t { Always = 0, Key = 1, Equal = 2, Set = 3, Clear = 4 };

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
inline int16_t read(const CourseText& t, Pos line, const FieldOf<Enc::kSmall>& f) {
    return decode_small(t, where(line, f));
}
inline int16_t read(const CourseText& t, Pos line, const FieldOf<Enc::kColour>& f) {
    return decode_small(t, where(line, f));
}
inline WriteMode read(const CourseText& t, Pos line, const FieldOf<Enc::kMode>& f) {
    return WriteMode(decode_small(t, where(line, f)) & 3);
}
inline ModePattern read(const CourseText& t, Pos line, const FieldOf<Enc::kModePat>& f) {
    const int v = decode_small(t, where(line, f));
    return {WriteMode(v & 3), v >> 2};
}
inline LineLook read(const CourseText& t, Pos line, const FieldOf<Enc::kLine>& f) {
    const int v = decode_small(t, where(line, f));
    return {v >> 4, v & 15};
}
// The character divided unsigned: characters below ' ' give 3 and 5, not a negative kind.
inline int read(const CourseText& t, Pos line, const FieldOf<Enc::kBoxKind>& f) {
    return uint16_t(decode_small(t, where(line, f))) % 6;
}
inline GoFlow read(const CourseText& t, Pos line, const FieldOf<Enc::kGoFlow>& f) {
    const SmallPair v = decode_pair(t, where(line, f));
    return {GoKind(v.high), Condition(v.low)};
}
inline DoFlow read(const CourseText& t, Pos line, const FieldOf<Enc::kDoFlow>& f) {
    const SmallPair v = decode_pair(t, where(line, f));
    return {DoKind(v.high), Condition(v.low)};
}
inline SpacingAlign read(const CourseText& t, Pos line, const FieldOf<Enc::kSpAlign>& f) {
    const SmallPair v = decode_pair(t, where(line, f));
    return {v.high, v.low};
}
inline uint8_t read(const CourseText& t, Pos line, const FieldOf<Enc::kLetter>& f) {
    return t.at(where(line, f));
}
inline uint8_t read(const CourseText& t, Pos line, const FieldOf<Enc::kVar>& f) {
    return t.at(where(line, f));
}

// A field's bytes as they stand, up to its width or the end of the line.
inline std::string read_text(const CourseText& t, Pos line, const Field& f) {
    std::string s = t.text_from(where(line, f));
    if (f.width != 0 && s.size() > f.width) s.resize(f.width);
    return s;
}

// A line caches a colour in its own field (the colour under its reference point).
inline void write(CourseText& t, Pos line, const FieldOf<Enc::kColour>& f, int colour) {
    encode_small(t, where(line, f), colour);
}

}  // namespace vorlane
