#pragma once
// The window's screenshot key: the screen as PNG files, once in the mode's own pixels
// and once stretched to the 4:3 picture of the monitor.
#include <cstdint>
#include <string>
#include <vector>

namespace vorlane {

// Nearest-neighbour resize of an RGB picture.
std::vector<uint8_t> stretch_rgb(const std::vector<uint8_t>& rgb, int w, int h, int out_w,
                                 int out_h);

// "<folder>/vorlane-<stamp>" with a number added while "<base>.png" or
// "<base>-4x3.png" exists already; exists() answers for a path.
template <typename Exists>
std::string free_shot_base(const std::string& folder, const std::string& stamp, Exists exists) {
    std::string base = folder + "/vorlane-" + stamp;
    for (int n = 2; exists(base + ".png") || exists(base + "-4x3.png"); ++n) {
        base = folder + "/vorlane-" + stamp + "-" + std::to_string(n);
    }
    return base;
}

}  // namespace vorlane
