#include "gfx/primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/ellipse_engine.h"
#include "gfx/gfx_canvas.h"
#include "player/draw_state.h"
#include "player/player.h"

namespace vorlane {
namespace {

// Ring and flags of full ellipses and rounded boxes from thickness and pattern.
struct EngineFigure {
    int flags;
    int ring;
};
EngineFigure engine_figure(const DrawState& d) {
    const int t = d.line_thickness;
    int flags = 0;
    if (t > 0) flags |= kEllipseOutline;
    if (t > 1) flags |= kEllipseRing;
    if (d.fill_pattern != 0) flags |= kEllipseFill;
    return {flags, t > 1 ? t - 1 : 0};
}

// The vertical corner radius follows the pixel aspect of the display.
int corner_radius_y(Display display) {
    switch (display) {
        case Display::Vga:
            return 8;
        case Display::Cga:
            return 5;
        default:
            return 7;
    }
}

}  // namespace

void pen_move(Player& p, int x, int y) {
    p.draw.pen_x = int16_t(x);
    p.draw.pen_y = int16_t(y);
    p.m.gfx.move_to(x, y);
}

void pen_line(Player& p, int x, int y) {
    Gfx& g = p.m.gfx;
    if (p.draw.line_style != 0) {
        g.line_to(x, y);
        const int t = p.draw.line_thickness;
        const int px = p.draw.pen_x, py = p.draw.pen_y;
        // Thick lines are parallel copies shifted across the main direction.
        const bool shift_y = std::abs(px - x) > std::abs(py - y);
        const int offsets[3] = {1, -1, 2};
        for (int k = 0; k < 3 && t > k + 1; ++k) {
            const int dx = shift_y ? 0 : offsets[k], dy = shift_y ? offsets[k] : 0;
            g.move_to(px + dx, py + dy);
            g.line_to(x + dx, y + dy);
        }
    }
    pen_move(p, x, y);
}

void outline_box(Player& p, int x1, int y1, int x2, int y2) {
    Gfx& g = p.m.gfx;
    g.move_to(x1, y1);
    g.line_to(x2, y1);
    g.line_to(x2, y2);
    g.line_to(x1, y2);
    g.line_to(x1, y1);
}

void frame_box(Player& p, int x1, int y1, int x2, int y2, int n) {
    for (int i = 0; i < n; ++i) outline_box(p, x1 + i, y1 + i, x2 - i, y2 - i);
}

void fill_box(Player& p, int x1, int y1, int x2, int y2) {
    Gfx& g = p.m.gfx;
    if (p.draw.write_mode == WriteMode::Xor) {
        // The box is drawn as rows of a one-bit image whose width has 16 bits: a wider
        // box wraps, as that image did. Two-colour screens invert it; 16-colour ones
        // XOR the colour, down to the last row the mode has.
        // Either kind draws nothing on a screen of the other kind.
        const int width = (x2 - x1 + 1) & 0xFFFF;
        if (x2 < x1 || y2 < y1 || width == 0) return;
        const int planes = p.m.video.shape().planes;
        if (two_colour_display(p)) {
            const int x = std::clamp(x1, -32768, 32767);
            if (planes == 1) g.xor_box(x, y1, x + width - 1, y2, 1);
        } else if (planes == 4) {
            const int bottom = std::min(y2, int(p.video.screen_max_y));
            if (bottom >= y1)
                g.xor_box(x1, y1, x1 + width - 1, bottom, map_colour(p.draw, p.draw.draw_colour));
        }
        return;
    }
    if (p.draw.write_mode == WriteMode::Opaque && p.draw.fill_pattern != kSolidPattern) {
        g.set_fill_mask(nullptr);
        g.set_colour(0);
        g.rectangle(Gfx::kFilled, x1, y1, x2, y2);
        set_fill_pattern(p, p.draw.fill_pattern);
        set_draw_colour(p, p.draw.draw_colour);
    }
    g.rectangle(Gfx::kFilled, x1, y1, x2, y2);
    // A pattern over what lay there leaves it showing through.
    if (p.observer && (p.draw.write_mode == WriteMode::Opaque || p.draw.fill_pattern == kSolidPattern))
        p.observer->area_covered(p, x1, y1, x2, y2);
}

void rounded_box(Player& p, int x1, int y1, int x2, int y2) {
    const int rx = 8, ry = corner_radius_y(p.draw.display);
    const int w = x2 - x1, h = y2 - y1;
    const EngineFigure f = engine_figure(p.draw);
    if (f.flags == 0) return;
    GfxCanvas canvas(p.m.gfx);
    ellipse_engine(canvas, x1, y1, w, h, f.flags, std::max(0, w - 2 * rx), std::max(0, h - 2 * ry),
                   f.ring, f.ring);
}

void ellipse_shape(Player& p, int x1, int y1, int x2, int y2, int start, int end) {
    if (start == 0 && end == 3600) {
        const EngineFigure f = engine_figure(p.draw);
        if (f.flags == 0) return;
        GfxCanvas canvas(p.m.gfx);
        ellipse_engine(canvas, x1, y1, x2 - x1, y2 - y1, f.flags, 0, 0, f.ring, f.ring);
        return;
    }
    // The ray points lie 100 radii out, so that truncating them keeps the angle exact.
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
    const double a = start * 2 * 3.14159265 / 3600, b = end * 2 * 3.14159265 / 3600;
    const int x3 = int(std::cos(a) * 100 * rx + cx), y3 = int(-std::sin(a) * 100 * ry + cy);
    const int x4 = int(std::cos(b) * 100 * rx + cx), y4 = int(-std::sin(b) * 100 * ry + cy);
    if (p.draw.fill_pattern == 0) {
        p.m.gfx.arc(x1, y1, x2, y2, x3, y3, x4, y4);
    } else {
        p.m.gfx.pie(Gfx::kFilled, x1, y1, x2, y2, x3, y3, x4, y4);
    }
}

void flood_fill_at(Player& p, int x, int y) {
    const int s = pixel_colour(p, x, y);
    const int max_x = p.video.screen_max_x, max_y = p.video.screen_max_y;
    int b = s;
    for (int i = 0; i < max_x && b == s; ++i) {
        struct Probe {
            bool inside;
            int x, y;
        };
        const Probe probes[4] = {
            {x + i <= max_x, x + i, y},
            {x - i >= 0, x - i, y},
            {y + i <= max_y, x, y + i},
            {y - i >= 0, x, y - i},
        };
        for (const Probe& q : probes) {
            if (!q.inside) continue;
            const int c = pixel_colour(p, q.x, q.y);
            if (c != s) {
                b = c;
                break;
            }
        }
    }
    p.m.gfx.flood_fill(x, y, map_colour(p.draw, b));
}

}  // namespace vorlane
