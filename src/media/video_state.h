#pragma once
#include <cstdint>

namespace vorlane {

// Video mode flags and per-mode parameters.
struct VideoState {
    int16_t screen_max_x = 0;
    int16_t screen_max_y = 0;
    int16_t screen_colours = 0;
};

}  // namespace vorlane
