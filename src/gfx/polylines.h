#pragma once
// 'Z': a polyline of points relative to an origin, drawn vertex by vertex with the
// thick-line pen; a point whose first character has bit 0x10 set is reached without
// drawing (pen up), so one line can hold several strokes.
#include <cstdint>

#include "course/encodings.h"

namespace vorlane {

struct Player;

// Fields of a 'Z' line (5, 6, 7 and 12 are the standard drawing fields).
constexpr Pos kPolyOrigin = 1;
constexpr Pos kPolySteps = 13;
constexpr Pos kPolyTrail = 14;
constexpr Pos kPolyFirstPoint = 15;
constexpr Pos kPolyPointChars = 4;
constexpr uint8_t kPenUp = 0x10;

// Points of a line: the first one always, then every complete group of four
// characters up to the end of the line.
int polyline_point_count(const CourseText& t, Pos line);
// The offsets of point k from the origin.
inline Point polyline_point(const CourseText& t, Pos line, int k) {
    return decode_point(t, line + kPolyFirstPoint + Pos(k) * kPolyPointChars);
}
inline bool polyline_pen_up(const CourseText& t, Pos line, int k) {
    return t.at(line + kPolyFirstPoint + Pos(k) * kPolyPointChars) & kPenUp;
}

void draw_polyline(Player& p, Pos line);

}  // namespace vorlane
