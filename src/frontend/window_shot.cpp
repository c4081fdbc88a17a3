/*
 * Resizes an RGB picture by copying, for each output pixel, the source pixel its position scales
 * down to. Bad sizes or a short buffer give an empty result.
 */
#include "frontend/window_shot.h"

namespace vorlane {

std::vector<uint8_t> stretch_rgb(const std::vector<uint8_t>& rgb, int w, int h, int out_w,
                                 int out_h) {
    std::vector<uint8_t> out;
    if (w <= 0 || h <= 0 || out_w <= 0 || out_h <= 0 || rgb.size() < size_t(w) * h * 3) return out;
    out.resize(size_t(out_w) * out_h * 3);
    for (int y = 0; y < out_h; ++y) {
        // 64 bits keep the product from overflowing. From 200 rows to 480, y = 479 gives 199, so
        // sy stays below h.
        int sy = int(int64_t(y) * h / out_h);
        for (int x = 0; x < out_w; ++x) {
            int sx = int(int64_t(x) * w / out_w);
            const uint8_t* from = &rgb[(size_t(sy) * w + sx) * 3];
            uint8_t* to = &out[(size_t(y) * out_w + x) * 3];
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    return out;
}

}  // namespace vorlane
