// Arcs and pie slices of the ellipse inscribed in a box.
//
// A pixel belongs to the ellipse when its centre lies inside the ellipse through the
// box widened by half a pixel on every side, so that even a box one or two pixels wide
// gives a closed shape. The outline is every inside pixel with a 4-neighbour outside.
// Angles are measured counter-clockwise on the screen (y grows downwards).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gfx.h"
#include "platform/machine.h"

namespace vorlane {

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct Ellipse {
    int64_t cx2, cy2;  // doubled centre
    int64_t a, b;      // doubled radii, widened by one
    int x1, x2, y1, y2;

    bool inside(int x, int y) const {
        // Boxes up to 65536 pixels wide overflow 64 bits here.
        using Wide = __int128;
        const Wide dx = 2 * int64_t(x) - cx2, dy = 2 * int64_t(y) - cy2;
        const Wide a2 = Wide(a) * a, b2 = Wide(b) * b;
        return dx * dx * b2 + dy * dy * a2 <= a2 * b2;
    }

    // Rightmost inside pixel of row y; the row is empty when it is left of the centre.
    bool row_span(int y, int& left, int& right) const {
        if (y < y1 || y > y2) return false;
        const int64_t dy = 2 * int64_t(y) - cy2;
        const double rest = double(a) * a * (double(b) * b - double(dy) * dy) / (double(b) * b);
        const int xm = int((cx2 + 1) >> 1);  // the first column at or right of the centre
        int r = int(std::floor((double(cx2) + std::sqrt(std::max(0.0, rest))) / 2));
        r = std::clamp(r, xm, x2);
        while (r >= xm && !inside(r, y)) --r;
        while (r < x2 && inside(r + 1, y)) ++r;
        if (r < xm) return false;
        right = r;
        left = int(cx2 - r);
        return true;
    }
};

struct Sector {
    bool full = true;
    double start = 0, sweep = kTwoPi;
    int64_t cx2 = 0, cy2 = 0;

    bool contains(int x, int y) const {
        if (full) return true;
        const double dx = double(2 * int64_t(x) - cx2), dy = double(cy2 - 2 * int64_t(y));
        if (dx == 0 && dy == 0) return true;
        double d = std::fmod(std::atan2(dy, dx) - start + 2 * kTwoPi, kTwoPi);
        return d <= sweep;
    }
};

int clamp16(int v) {
    return std::clamp(v, -32768, 32767);
}

}  // namespace

void Gfx::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    ellipse_shape(x1, y1, x2, y2, x3, y3, x4, y4, false);
}

void Gfx::pie(int how, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (how == kFilled) {
        ellipse_shape(x1, y1, x2, y2, x3, y3, x4, y4, true);
        return;
    }
    // Border: the arc and the two radii to its ends.
    ellipse_shape(x1, y1, x2, y2, x3, y3, x4, y4, false);
    if (!graphics()) return;
    const double cx = (double(x1) + x2) / 2, cy = (double(y1) + y2) / 2;
    const double rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
    const int sx = cur_x_, sy = cur_y_;
    for (auto [px, py] : {std::pair{x3, y3}, std::pair{x4, y4}}) {
        const double ux = px - cx, uy = py - cy;
        const double q = (rx > 0 ? ux * ux / (rx * rx) : 0) + (ry > 0 ? uy * uy / (ry * ry) : 0);
        const double t = q > 0 ? 1 / std::sqrt(q) : 0;
        move_to(int(std::lround(cx)), int(std::lround(cy)));
        line_to(int(std::lround(cx + t * ux)), int(std::lround(cy + t * uy)));
    }
    move_to(sx, sy);
}

void Gfx::ellipse_shape(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, bool fill) {
    if (!graphics()) return;
    x1 = clamp16(x1), x2 = clamp16(x2), y1 = clamp16(y1), y2 = clamp16(y2);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    Ellipse e{int64_t(x1) + x2,
              int64_t(y1) + y2,
              int64_t(x2) - x1 + 1,
              int64_t(y2) - y1 + 1,
              x1,
              x2,
              y1,
              y2};

    Sector s;
    s.cx2 = e.cx2;
    s.cy2 = e.cy2;
    const double start = std::atan2(double(e.cy2 - 2 * int64_t(clamp16(y3))),
                                    double(2 * int64_t(clamp16(x3)) - e.cx2));
    const double end = std::atan2(double(e.cy2 - 2 * int64_t(clamp16(y4))),
                                  double(2 * int64_t(clamp16(x4)) - e.cx2));
    const double sweep = std::fmod(end - start + 2 * kTwoPi, kTwoPi);
    if (sweep > 0) {
        s.full = false;
        s.start = start;
        s.sweep = sweep;
    }

    const bool use_xor = write_mode_ == kXor;
    const int top = std::max(y1, 0), bottom = std::min(y2, height() - 1);
    for (int y = top; y <= bottom; ++y) {
        int l, r;
        if (!e.row_span(y, l, r)) continue;
        const int lo = std::max(l, 0), hi = std::min(r, width() - 1);
        if (fill) {
            const uint8_t pattern = pattern_row(y);
            if (s.full) {
                filled_span(y, l, r);
                continue;
            }
            for (int x = lo; x <= hi; ++x)
                if ((pattern << (x & 7) & 0x80) && s.contains(x, y)) plot(x, y, false);
            continue;
        }
        // Inner part: inside this row and both neighbours, away from the row's ends.
        int il = l + 1, ir = r - 1, nl, nr;
        for (int ny : {y - 1, y + 1}) {
            if (e.row_span(ny, nl, nr)) {
                il = std::max(il, nl);
                ir = std::min(ir, nr);
            } else {
                ir = il - 1;
            }
        }
        for (int x = lo; x <= hi; ++x) {
            if (x >= il && x <= ir) {
                x = ir;
                continue;
            }
            if (s.contains(x, y)) plot(x, y, use_xor);
        }
    }
    video().touch();
}

}  // namespace vorlane
