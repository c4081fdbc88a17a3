#include "frontend/scaling.h"

#include <algorithm>
#include <cstdint>

namespace vorlane {

namespace {

// a * b / c rounded to the nearest whole number (all positive).
int mul_div_round(int64_t a, int64_t b, int64_t c) {
    return int((a * b * 2 + c) / (c * 2));
}

Rect centred(int win_w, int win_h, int w, int h) {
    return Rect{(win_w - w) / 2, (win_h - h) / 2, w, h};
}

// The vertical whole factor that goes with horizontal factor n: the nearest to the
// aspect-correct height, at least 1.
int vertical_factor(int n, int mode_h, const Size& disp) {
    return std::max(1, mul_div_round(n, disp.h, mode_h));
}

}  // namespace

Size display_size(int mode_w, int mode_h, const ScaleOptions& opt) {
    if (mode_w <= 0 || mode_h <= 0) return Size{};
    if (!opt.aspect) return Size{mode_w, mode_h};
    return Size{mode_w, mul_div_round(mode_w, 3, 4)};
}

Size window_size_for(int mode_w, int mode_h, int scale, const ScaleOptions& opt) {
    Size disp = display_size(mode_w, mode_h, opt);
    if (disp.w == 0) return disp;
    scale = std::clamp(scale, 1, 16);
    if (opt.integer_scale)
        return Size{mode_w * scale, mode_h * vertical_factor(scale, mode_h, disp)};
    return Size{disp.w * scale, disp.h * scale};
}

Rect fit_picture(int win_w, int win_h, int mode_w, int mode_h, const ScaleOptions& opt) {
    Size disp = display_size(mode_w, mode_h, opt);
    if (disp.w == 0 || win_w <= 0 || win_h <= 0) return Rect{};
    if (opt.integer_scale) {
        for (int n = win_w / mode_w; n >= 1; --n) {
            int h = mode_h * vertical_factor(n, mode_h, disp);
            if (h <= win_h) return centred(win_w, win_h, mode_w * n, h);
        }
    }
    // As large as the window allows at the display's shape.
    if (int64_t(win_w) * disp.h <= int64_t(win_h) * disp.w) {
        return centred(win_w, win_h, win_w, std::max(1, mul_div_round(win_w, disp.h, disp.w)));
    }
    return centred(win_w, win_h, std::max(1, mul_div_round(win_h, disp.w, disp.h)), win_h);
}

Point window_to_mode(int wx, int wy, const Rect& picture, int mode_w, int mode_h) {
    if (picture.w <= 0 || picture.h <= 0 || mode_w <= 0 || mode_h <= 0) return Point{};
    // The mode pixel under the centre of the window pixel.
    auto axis = [](int v, int origin, int extent, int pixels) {
        int64_t twice = 2 * (int64_t(v) - origin) + 1;
        if (twice < 0) return 0;
        return int(std::min<int64_t>(twice * pixels / (2 * int64_t(extent)), pixels - 1));
    };
    return Point{axis(wx, picture.x, picture.w, mode_w), axis(wy, picture.y, picture.h, mode_h)};
}

}  // namespace vorlane
