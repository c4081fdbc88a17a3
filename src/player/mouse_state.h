#pragma once
#include <cstdint>

namespace vorlane {

// The player's use of the mouse driver.
struct MouseState {
    int16_t mouse_buttons = 0;
    int16_t mouse_x = 0;
    int16_t mouse_y = 0;
};

}  // namespace vorlane
