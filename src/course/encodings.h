#pragma once
// The field encodings of command lines. Fields sit at fixed offsets after the
// command letter; every byte is read through the course text's accessor, so a
// field beyond the line's or the buffer's end decodes from NULs.
//
//   10-bit number  2 chars  (c0 & 15) * 64 + (c1 & 63)            0-1023
//   point          4 chars  x = 10-bit number, then y              0-1023 each
//   base-96 number 2 chars  (c0 - 32) * 96 + (c1 - 32), signed     0-9215 for ' '-DEL
//   small number   1 char   c0 - 32                                0-95
//   small pair     1 char   (c0 - 32) / 6 and (c0 - 32) % 6, unsigned
//   box kind       1 char   (c0 - 32) modulo 6                     0-5 for every char
// The one-character encodings of two numbers are in course/command_fields.h.
#include <cstdint>

#include "course/course_text.h"

namespace vorlane {

struct Point {
    int16_t x = 0;
    int16_t y = 0;
};

struct SmallPair {
    uint16_t high = 0;  // (c0 - 32) / 6
    uint16_t low = 0;   // (c0 - 32) % 6
};

// The numbers of one or two characters, wherever they come from (the course text, the
// bytes of the readable format): each encoding's only decoder.
constexpr uint16_t n10_of(uint8_t c0, uint8_t c1) {
    return uint16_t((c0 & 15) << 6 | (c1 & 63));
}
constexpr int16_t b96_of(uint8_t c0, uint8_t c1) {
    return int16_t((c0 - 32) * 96 + (c1 - 32));
}
constexpr int16_t small_of(uint8_t c) {
    return int16_t(c - 32);
}
constexpr SmallPair pair_of(uint8_t c) {
    const uint16_t v = uint16_t(c - 32);
    return SmallPair{uint16_t(v / 6), uint16_t(v % 6)};
}

inline uint16_t decode_10bit(const CourseText& t, Pos p) {
    return n10_of(t.at(p), t.at(p + 1));
}

inline Point decode_point(const CourseText& t, Pos p) {
    return Point{int16_t(decode_10bit(t, p)), int16_t(decode_10bit(t, p + 2))};
}

inline int16_t decode_base96(const CourseText& t, Pos p) {
    return b96_of(t.at(p), t.at(p + 1));
}

inline int16_t decode_small(const CourseText& t, Pos p) {
    return small_of(t.at(p));
}

inline SmallPair decode_pair(const CourseText& t, Pos p) {
    return pair_of(t.at(p));
}

// Writes a 10-bit number as '@' + (value / 64 & 15), '@' + value % 64.
inline void encode_10bit(CourseText& t, Pos p, int value) {
    t.set(p, uint8_t(64 + ((value >> 6) & 15)));
    t.set(p + 1, uint8_t(64 + (value & 63)));
}

inline void encode_point(CourseText& t, Pos p, int x, int y) {
    encode_10bit(t, p, x);
    encode_10bit(t, p + 2, y);
}

// A 4-bit small number: ' ' + value % 16.
inline void encode_small4(CourseText& t, Pos p, int value) {
    t.set(p, uint8_t(32 + (value & 15)));
}

// A small number a command caches in its own line: value + 32.
inline void encode_small(CourseText& t, Pos p, int value) {
    t.set(p, uint8_t(value + 32));
}

}  // namespace vorlane
