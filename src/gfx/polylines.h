#pragma once
// 'Z': a polyline of points relative to an origin, drawn vertex by vertex with the
// thick-line pen; a point whose first character has bit 0x10 set is reached without
// drawing (pen up), so one line can hold several strokes.
#include <cstdint>

#include "course/descriptions.h"
#include "course/field_access.h"

namespace vorlane {

struct Player;

constexpr uint8_t kPenUp = items::kPenUp;

// Points of a line: the first one always, then every complete group of four
// characters up to the end of the line.
int polyline_point_count(const CourseText& t, Pos line);
// The offsets of point k from the origin.
inline Point polyline_point(const CourseText& t, Pos line, int k) {
    return decode_point(t, item_at(line, fields::polyline::points, k) + items::kPointX);
}
inline bool polyline_pen_up(const CourseText& t, Pos line, int k) {
    return t.at(item_at(line, fields::polyline::points, k)) & kPenUp;
}

void draw_polyline(Player& p, Pos line);

}  // namespace vorlane
