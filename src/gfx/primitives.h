#pragma once
// The drawing primitives of the shapes, also used by text, pictures and polylines:
// the pen with thick lines, outlines and nested frames, the filled box by write mode,
// rounded boxes, ellipses with arcs and sectors, and the flood fill.
namespace vorlane {

struct Player;

void pen_move(Player& p, int x, int y);
// Up to four parallel lines by line_thickness, in draw_colour, line_style and the
// write mode; the pen ends at (x, y), also when nothing is drawn.
void pen_line(Player& p, int x, int y);
// One-pixel outline in the library's current colour, style and write mode.
void outline_box(Player& p, int x1, int y1, int x2, int y2);
// n outlines, each one pixel inside the previous one.
void frame_box(Player& p, int x1, int y1, int x2, int y2, int n);
// Both corners included; write mode 3 XORs solid whatever the pattern, write mode 1
// with a pattern paints the box in pixel value 0 first.
void fill_box(Player& p, int x1, int y1, int x2, int y2);
void rounded_box(Player& p, int x1, int y1, int x2, int y2);
// Angles in tenths of a degree; 0 to 3600 is the full ellipse through the engine.
void ellipse_shape(Player& p, int x1, int y1, int x2, int y2, int start, int end);
// Fills from the seed up to the first other colour found around it.
void flood_fill_at(Player& p, int x, int y);

}  // namespace vorlane
