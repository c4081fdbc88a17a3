// Flood fill: the 4-connected region of pixels not in the boundary colour around the
// seed, painted with the colour through the fill mask. Every pixel is visited at most
// once, so the fill ends even when the mask leaves pixels unchanged or the colour
// equals the boundary.
#include <vector>

#include "platform/gfx.h"
#include "platform/machine.h"

namespace vorlane {

void Gfx::flood_fill(int x, int y, int boundary) {
    if (!graphics()) return;
    const int w = width(), h = height();
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    boundary &= (1 << planes()) - 1;
    if (get_pixel(x, y) == boundary) return;

    visited_.assign(size_t(w) * h, 0);
    auto open = [&](int px, int py) {
        return !visited_[size_t(py) * w + px] && get_pixel(px, py) != boundary;
    };
    struct Seed {
        int x, y;
    };
    std::vector<Seed> seeds{{x, y}};
    while (!seeds.empty()) {
        const Seed s = seeds.back();
        seeds.pop_back();
        if (!open(s.x, s.y)) continue;
        int l = s.x, r = s.x;
        while (l > 0 && open(l - 1, s.y)) --l;
        while (r < w - 1 && open(r + 1, s.y)) ++r;
        for (int i = l; i <= r; ++i) visited_[size_t(s.y) * w + i] = 1;
        filled_span(s.y, l, r);
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            for (int i = l; i <= r; ++i) {
                if (!open(i, ny)) continue;
                seeds.push_back({i, ny});
                while (i < r && open(i + 1, ny)) ++i;
            }
        }
    }
    video().touch();
}

}  // namespace vorlane
