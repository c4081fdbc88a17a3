#include "platform/mouse_driver.h"

#include "platform/machine.h"

namespace vorlane {

MouseDriver::MouseDriver(Machine& m) : m_(m) {}

void MouseDriver::host_move(int x, int y) {
    host_x_ = x;
    host_y_ = y;
}

void MouseDriver::host_button(int button, bool down) {
    if (button < 0 || button > 2) return;
    uint16_t bit = uint16_t(1u << button);
    host_buttons_ = down ? uint16_t(host_buttons_ | bit) : uint16_t(host_buttons_ & ~bit);
}

}  // namespace vorlane
