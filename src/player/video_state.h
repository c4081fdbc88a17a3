#pragma once
#include <cstdint>

namespace vorlane {

// How the screen store keeps the screen in the current mode.
enum class StoreLayout : uint8_t { None, Hercules, VgaSingle, VgaSplit, Ega, Cga };

// Bits of VideoState::mode_active and of ShellState::mode_allowed.
constexpr uint16_t kModeHercules = 1;
constexpr uint16_t kModeVga = 2;
constexpr uint16_t kModeEga = 4;
constexpr uint16_t kModeCga = 8;

// Video mode flags and per-mode parameters.
struct VideoState {
    uint16_t mode_active = 0;  // at most one bit; 0 in text mode
    int16_t screen_max_x = 0;
    int16_t screen_max_y = 0;
    int16_t screen_colours = 0;
    StoreLayout layout = StoreLayout::None;
};

}  // namespace vorlane
