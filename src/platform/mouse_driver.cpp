#include "platform/mouse_driver.h"

#include <algorithm>
#include <utility>

#include "platform/machine.h"

namespace vorlane {

namespace {

constexpr uint32_t kBiosModeByte = 0x449;

// The driver sizes its virtual screen from the BIOS video mode at reset time; text
// modes and modes it does not know count as 640x200.
int virtual_height(uint8_t bios_mode) {
    switch (bios_mode) {
        case 0x12:
            return 480;
        case 0x10:
            return 350;
        default:
            return 200;
    }
}

}  // namespace

MouseDriver::MouseDriver(Machine& m) : m_(m) {}

bool MouseDriver::installed() const {
    return m_.config.mouse == DriverPresence::Installed;
}

void MouseDriver::reset() {
    const int h = virtual_height(m_.memory.read8(kBiosModeByte));
    min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = h - 1;
    x_ = (max_x_ + 1) / 2;
    y_ = (max_y_ + 1) / 2;
    show_count_ = -1;
    pressed_since_read_ = 0;
    for (Count& c : press_info_) c = Count{};
    for (Count& c : release_info_) c = Count{};
    for (int& n : presses_) n = 0;
    for (int& n : releases_) n = 0;
    ++resets_;
}

void MouseDriver::clamp() {
    x_ = std::clamp(x_, min_x_, max_x_);
    y_ = std::clamp(y_, min_y_, max_y_);
}

void MouseDriver::interrupt(MouseRegs& r) {
    if (!installed()) return;
    auto range = [&](int& lo, int& hi) {
        lo = int16_t(r.cx);
        hi = int16_t(r.dx);
        if (lo > hi) std::swap(lo, hi);
        clamp();
    };
    switch (r.ax) {
        case 0:
            reset();
            r.ax = 0xFFFF;
            r.bx = 2;
            break;
        case 1:
            if (show_count_ < 0) ++show_count_;
            break;
        case 2:
            --show_count_;
            break;
        case 3:
            m_.poll(PollKind::Mouse);
            r.bx = uint16_t(buttons_ | pressed_since_read_);
            pressed_since_read_ = 0;
            r.cx = uint16_t(x_);
            r.dx = uint16_t(y_);
            break;
        case 5:
        case 6:
            button_info(r, r.ax == 6);
            break;
        case 7:
            range(min_x_, max_x_);
            break;
        case 8:
            range(min_y_, max_y_);
            break;
        default:
            break;
    }
}

void MouseDriver::host_move(int x, int y) {
    x_ = x;
    y_ = y;
    clamp();
}

// Function 5 (presses) or 6 (releases) for the button in BX: AX the buttons down now,
// BX the count since the last such call, CX and DX where the latest one happened.
void MouseDriver::button_info(MouseRegs& r, bool releases) {
    const uint16_t button = r.bx;
    r.ax = buttons_;
    if (button > 2) {
        r.bx = r.cx = r.dx = 0;
        return;
    }
    Count& c = (releases ? release_info_ : press_info_)[button];
    r.bx = c.since_read;
    r.cx = uint16_t(c.x);
    r.dx = uint16_t(c.y);
    c.since_read = 0;
}

void MouseDriver::host_button(int button, bool down) {
    if (button < 0 || button > 2) return;
    const uint16_t bit = uint16_t(1u << button);
    if (bool(buttons_ & bit) == down) return;  // no change: nothing to count
    Count& c = (down ? press_info_ : release_info_)[button];
    if (c.since_read < 0xFFFF) ++c.since_read;
    c.x = x_;
    c.y = y_;
    if (down) {
        ++presses_[button];
        pressed_since_read_ |= bit;
        buttons_ = uint16_t(buttons_ | bit);
    } else {
        ++releases_[button];
        buttons_ = uint16_t(buttons_ & ~bit);
    }
}

}  // namespace vorlane
