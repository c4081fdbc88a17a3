#pragma once
// The ellipse and rounded-box rasteriser: traces one quarter of the outline with
// integer arithmetic and mirrors every step into the four quarters; draws a plain or
// ring outline dashed by the line style and fills the inside aligned to the 8 x 8 grid.
#include <cstdint>

namespace vorlane {

// What the engine draws through: the library's current point, line style and fill mask.
class EngineCanvas {
public:
    virtual ~EngineCanvas() = default;
    virtual uint16_t get_line_style() = 0;
    virtual void set_line_style(uint16_t mask) = 0;
    virtual const uint8_t* get_fill_mask() = 0;  // null when solid
    virtual void move_to(int x, int y) = 0;
    virtual void line_to(int x, int y) = 0;
};

enum EllipseFlags { kEllipseOutline = 1, kEllipseRing = 2, kEllipseFill = 4 };

// The figure in the box (x, y)-(x + w, y + h): sw, sh the straight pieces of a
// rounded box (0 for an ellipse), rx, ry the ring thickness minus one.
void ellipse_engine(EngineCanvas& canvas, int x, int y, int w, int h, int flags, int sw, int sh,
                    int rx, int ry);

}  // namespace vorlane
