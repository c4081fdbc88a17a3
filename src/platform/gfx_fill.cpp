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

    // open_: 1 for a pixel not in the boundary colour that is not filled yet. Built a
    // byte of video memory at a time: a pixel is boundary when every plane matches.
    open_.resize(size_t(w) * h);
    const int bytes = w / 8;
    for (int py = 0; py < h; ++py) {
        uint8_t* out = &open_[size_t(py) * w];
        for (int bx = 0; bx < bytes; ++bx) {
            uint8_t same = 0xFF;
            for (int p = 0; p < planes(); ++p) {
                const uint8_t b = row(p, py)[bx];
                same &= (boundary >> p & 1) ? b : uint8_t(~b);
            }
            for (int i = 0; i < 8; ++i) out[bx * 8 + i] = !(same >> (7 - i) & 1);
        }
    }
    auto open = [&](int px, int py) { return open_[size_t(py) * w + px] != 0; };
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
        for (int i = l; i <= r; ++i) open_[size_t(s.y) * w + i] = 0;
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
