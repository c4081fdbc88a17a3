#pragma once
// 'Z' lines for tests, running one, and a way to look at the screen while one runs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "course/descriptions.h"
#include "gfx/draw_fixture.h"
#include "support/run_command.h"

namespace vorlane {

struct PolyPoint {
    int x, y;
    bool pen_up = false;
};

struct Poly {
    int x0 = 100, y0 = 100;
    int colour = 1, mode = 2, thickness = 1, style = 0;
    int steps = 0, trail = 0;
    std::vector<PolyPoint> points;
};

inline std::string z_line(const Poly& z) {
    namespace draw = fields::draw;
    namespace poly = fields::polyline;
    Cmd c('Z');
    c.at(draw::at, point(z.x0, z.y0)).at(draw::colour, small(z.colour));
    c.at(draw::under, small(0)).at(draw::mode, small(z.mode)).at(poly::pad8, "    ");
    c.at(draw::line, small(z.style << 4 | z.thickness));
    c.at(poly::steps, small(z.steps)).at(poly::trail, small(z.trail));
    std::string s = c;
    for (const PolyPoint& pt : z.points) {
        std::string field = point(pt.x, pt.y);
        if (pt.pen_up) field[0] = char(field[0] | 0x10);
        s += field;
    }
    return s;
}

// Runs `look` at each of the given times (ms after now) while the player goes on.
inline void look_at(DrawFixture& d, const std::vector<int>& after_ms,
                    std::function<void(Machine&)> look) {
    const int32_t now = d.p.m.bios.clock_ms();
    for (int t : after_ms) d.t->host.at(uint64_t(now + t), look);
}

// Runs the 'Z' line, erasing it when asked; the handler's result.
inline int run(DrawFixture& d, Pos line, bool erase = false) {
    d.p.interp.erase_mode = erase;
    const int r = int(run_command(d.p, line));
    d.p.interp.erase_mode = 0;
    return r;
}

}  // namespace vorlane
