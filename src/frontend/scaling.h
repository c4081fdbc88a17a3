#pragma once
// Where the emulated screen goes in a host window: the pixel aspect of a 4:3 monitor,
// whole-number scaling, centring with black bars, and the way back from window
// coordinates to mode pixels. Pure arithmetic, no host calls.

namespace vorlane {

struct ScaleOptions {
    bool aspect = true;          // stretch to the 4:3 picture of the monitor
    bool integer_scale = false;  // whole-number factors only (sharpest)
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

// The size the mode's picture has on the monitor at scale 1: its width and, with
// aspect, a height of three quarters of it (640x350 -> 640x480, 720x348 -> 720x540).
Size display_size(int mode_w, int mode_h, const ScaleOptions& opt);

// The window size to open with for a start scale (at least 1).
Size window_size_for(int mode_w, int mode_h, int scale, const ScaleOptions& opt);

// The picture's place in a window of win_w x win_h, centred. With integer_scale both
// axes use whole factors, the vertical one the nearest to the aspect-correct height;
// if even factor 1 does not fit, the picture is fitted without it.
Rect fit_picture(int win_w, int win_h, int mode_w, int mode_h, const ScaleOptions& opt);

// A window coordinate back to the mode pixel under it, clamped to the mode.
struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};
Point window_to_mode(int wx, int wy, const Rect& picture, int mode_w, int mode_h);

}  // namespace vorlane
