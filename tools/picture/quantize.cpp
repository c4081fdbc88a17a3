#include "quantize.h"

#include <algorithm>

namespace vorlane {

int nearest_colour(const Palette16& palette, int r, int g, int b) {
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 16; ++i) {
        const long dr = r - palette[i][0], dg = g - palette[i][1], db = b - palette[i][2];
        const long distance = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

std::vector<uint8_t> quantize(const std::vector<uint8_t>& rgb, int width, int height,
                              const Palette16& palette, bool dither) {
    std::vector<uint8_t> out(size_t(width) * height);
    // The error carried to this row and the next, per pixel and component, in 16ths.
    std::vector<int> here(size_t(width + 2) * 3), below(size_t(width + 2) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(below.begin(), below.end(), 0);
        for (int x = 0; x < width; ++x) {
            const size_t at = (size_t(y) * width + x) * 3;
            int want[3];
            for (int c = 0; c < 3; ++c) {
                const int carried = dither ? here[size_t(x + 1) * 3 + c] : 0;
                want[c] = std::clamp(int(rgb[at + c]) + carried / 16, 0, 255);
            }
            const int value = nearest_colour(palette, want[0], want[1], want[2]);
            out[size_t(y) * width + x] = uint8_t(value);
            if (!dither) continue;
            for (int c = 0; c < 3; ++c) {
                const int error = want[c] - palette[value][c];
                here[size_t(x + 2) * 3 + c] += error * 7;
                below[size_t(x) * 3 + c] += error * 3;
                below[size_t(x + 1) * 3 + c] += error * 5;
                below[size_t(x + 2) * 3 + c] += error;
            }
        }
        std::swap(here, below);
    }
    return out;
}

}  // namespace vorlane
