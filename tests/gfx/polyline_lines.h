#pragma once
// 'Z' lines for tests, and a way to look at the screen while one runs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gfx/draw_fixture.h"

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
    Cmd c('Z');
    c.at(1, point(z.x0, z.y0)).at(5, small(z.colour)).at(6, small(0)).at(7, small(z.mode));
    c.at(8, "    ").at(12, small(z.style << 4 | z.thickness));
    c.at(13, small(z.steps)).at(14, small(z.trail));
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

}  // namespace vorlane
