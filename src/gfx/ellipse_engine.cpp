/*
 * Draws ellipses and rounded boxes from the middle of the top and bottom edges outward to the
 * sides. One quarter's error term chooses between horizontal and vertical steps, and each step is
 * mirrored into four quarters while the shared edges move: horizontal steps widen the figure,
 * vertical steps bring top and bottom together. Fill rows are drawn just before the vertical step
 * that leaves them. The canvas line style is borrowed for dashes and fill patterns, so the saved
 * one is put back at the end.
 */
#include "gfx/ellipse_engine.h"

namespace vorlane {
namespace {

uint16_t rotate_left(uint16_t v, int n) {
    n &= 15;
    return n ? uint16_t(v << n | v >> (16 - n)) : v;
}
// For n = 0 this asks for a left rotation by 16, which the masking there turns into none.
uint16_t rotate_right(uint16_t v, int n) {
    return rotate_left(v, 16 - (n & 15));
}

enum class Step { Horizontal, Vertical };

// The engine's state during one figure. Coordinates and counters are 16-bit as in
// the original arithmetic.
struct Ellipse {
    explicit Ellipse(EngineCanvas& c) : canvas(c) {}

    EngineCanvas& canvas;
    int16_t ell_left = 0, ell_right = 0, ell_top = 0, ell_bottom = 0;
    int16_t ell_outline = 0, ell_ring = 0, ell_fill = 0;
    int16_t ell_draw_next = 0, ell_advance = 0;
    uint16_t ell_mask_a = 0, ell_mask_b = 0;
    uint16_t ell_saved_style = 0;
    uint16_t ell_rows[8] = {};

    void begin(int x, int y, int w, int h, int flags) {
        // Width 4 starts both sides on one shared column, x + 2; width 5 starts them on
        // neighbours, x + 2 and x + 3.
        ell_left = int16_t(x + (w >> 1));
        ell_right = int16_t(x + ((w + 1) >> 1));
        ell_top = int16_t(y);
        ell_bottom = int16_t(y + h);
        ell_draw_next = 1;
        ell_advance = 1;
        ell_outline = flags & kEllipseOutline ? 1 : 0;
        ell_ring = flags & kEllipseRing ? 1 : 0;
        ell_fill = flags & kEllipseFill ? 1 : 0;
        ell_mask_a = 0x0001;
        ell_mask_b = 0x8000;
        ell_saved_style = canvas.get_line_style();
        const uint8_t* mask = canvas.get_fill_mask();
        // Times 257 repeats the byte in both halves of the word: 0x81 becomes 0x8181.
        for (int r = 0; r < 8; ++r) ell_rows[r] = mask ? uint16_t(mask[r] * 257) : 0xFFFF;
    }

    void piece(int x1, int y1, int x2, int y2) {
        canvas.move_to(x1, y1);
        canvas.line_to(x2, y2);
    }

    void step(Step direction, int16_t len) {
        const bool horizontal = direction == Step::Horizontal;
        if (horizontal) ell_draw_next = 1;
        if (ell_outline && ell_draw_next) {
            if (horizontal) ell_advance = 1;
            canvas.set_line_style(0xFFFF);
            // Horizontal steps draw their pieces inward from the top and bottom,
            // vertical steps outward to the sides.
            const int down = horizontal ? len : 0;
            const int out = horizontal ? 0 : len;
            if (ell_left <= ell_right && ell_top <= ell_bottom) {
                if (ell_saved_style & ell_mask_a) {
                    piece(ell_right, ell_top, ell_right + out, ell_top + down);
                    piece(ell_left, ell_bottom, ell_left - out, ell_bottom - down);
                }
                if (ell_advance) ell_mask_a = rotate_left(ell_mask_a, 1);
            }
            // The strict test skips this pair once both sides share a column or row, where it
            // would redraw the pixels of the pair above and cancel them in XOR mode.
            if (ell_left < ell_right && ell_top < ell_bottom) {
                if (ell_saved_style & ell_mask_b) {
                    piece(ell_right, ell_bottom, ell_right + out, ell_bottom - down);
                    piece(ell_left, ell_top, ell_left - out, ell_top + down);
                }
                if (ell_advance) ell_mask_b = rotate_right(ell_mask_b, 1);
            }
        }
        if (horizontal) {
            ++ell_right;
            --ell_left;
            // After a horizontal step the next vertical one draws just for a ring, and without
            // moving the dash on.
            ell_draw_next = ell_ring;
            ell_advance = 0;
        } else {
            ++ell_top;
            --ell_bottom;
            ell_draw_next = 1;
            ell_advance = 1;
        }
    }

    void fill_row(int16_t y, int16_t xa, int16_t xb) {
        // Bit 15 of the style goes to the first pixel: rotating the row by xa mod 8
        // keeps the pattern on the screen's 8-pixel grid.
        canvas.set_line_style(rotate_left(ell_rows[y & 7], xa & 7));
        piece(xa, y, xb, y);
    }

    void span(int16_t k) {
        const int16_t c = int16_t((ell_draw_next ^ 1) | ell_outline);
        const int16_t xa = int16_t(ell_left + c);
        const int16_t xb = int16_t(ell_right - c);
        const int16_t ya = int16_t(ell_top + ell_outline + k);
        const int16_t yb = int16_t(ell_bottom - ell_outline - k);
        if (!ell_fill || xa > xb) return;
        if (ya <= yb) fill_row(ya, xa, xb);
        if (ya < yb) fill_row(yb, xa, xb);
    }

    void end() { canvas.set_line_style(ell_saved_style); }
};

// The quarter's error terms are 32-bit signed and wrap like the original's.
int32_t wrap(uint32_t v) {
    return int32_t(v);
}

}  // namespace

void ellipse_engine(EngineCanvas& canvas, int x, int y, int w16, int h16, int flags, int sw16,
                    int sh16, int rx16, int ry16) {
    Ellipse e(canvas);
    int16_t w = int16_t(w16), h = int16_t(h16), sw = int16_t(sw16), sh = int16_t(sh16);
    const int16_t rx = int16_t(rx16), ry = int16_t(ry16);
    e.begin(x, y, w, h, flags);
    if (w < 2 * rx + sw || h < 2 * ry + sh) return;
    w = int16_t(w - sw);
    h = int16_t(h - sh);

    for (int s = sw >> 1; s > 0; --s) e.step(Step::Horizontal, rx);

    w = int16_t(w | 1);
    h = int16_t(h | 1);
    const uint32_t w2 = uint32_t(int32_t(w) * w), h2 = uint32_t(int32_t(h) * h);
    uint32_t A = 4 * h2;
    uint32_t Bv = uint32_t(4 * int32_t(h)) * w2;
    // d is 4*h*h*X*X + 4*w*w*Y*Y - w*w*h*h, taken first at X = 1, Y = (h - 1) / 2; negative means
    // inside the ellipse. For w = h = 5 it starts at -125, and a horizontal step adds 300 to give
    // 175, which calls for a vertical step.
    uint32_t d = 4 * h2 + w2 - uint32_t(2 * int32_t(h)) * w2;
    const uint32_t P = 8 * w2;
    const uint32_t Q = 8 * h2;
    w = int16_t(w - 1);
    int16_t a = int16_t(w >> 1);
    h = int16_t(h - 1);
    int16_t b = int16_t(h >> 1);
    int16_t i = 0;   // ring length of vertical steps, grows
    int16_t j = ry;  // ring length of horizontal steps, shrinks
    int16_t n = int16_t((w >> 1) + (h >> 1) + 1);
    while (n != 0) {
        while (n != 0 && wrap(d) < 0) {
            if (a < w) {
                e.step(Step::Horizontal, j);
            } else {
                // Each time a reaches w the ring gets one pixel longer sideways instead of the
                // sides moving out, since the longer vertical pieces cover that column.
                ++i;
                a = int16_t(a - w);
            }
            a = int16_t(a + 2 * rx);
            A += Q;
            d += A;
            --n;
        }
        while (n != 0 && wrap(d) >= 0) {
            if (b < 0) {
                // The row to fill depends on top + j; top has just grown by one and j shrinks by
                // one, so that row is already filled.
                --j;
                b = int16_t(b + h);
            } else {
                e.span(j);
            }
            e.step(Step::Vertical, i);
            b = int16_t(b - 2 * ry);
            Bv -= P;
            d -= Bv;
            --n;
        }
    }

    for (int s = sh >> 1; s > 0; --s) {
        e.span(0);
        e.step(Step::Vertical, rx);
    }
    e.end();
}

}  // namespace vorlane
