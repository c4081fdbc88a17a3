#pragma once
// The mouse driver behind interrupt 0x33: functions 0, 1, 2, 3, 7, 8.
//
// The host moves the pointer and presses buttons through host_move and host_button;
// the pointer itself is never drawn into video memory: a window shows it as an
// overlay while show_count() is 0.
#include <cstdint>

namespace vorlane {

class Machine;

// The registers of one interrupt 0x33 call.
struct MouseRegs {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

class MouseDriver {
public:
    explicit MouseDriver(Machine& m);

    // Interrupt 0x33. Without an installed driver (null vector or IRET) nothing
    // happens and the registers come back unchanged.
    void interrupt(MouseRegs& regs);

    // Host side: pointer position in screen pixels (clamped to the range the player
    // set), buttons 0 left, 1 right, 2 middle.
    void host_move(int x, int y);
    void host_button(int button, bool down);

    bool installed() const;
    int show_count() const { return show_count_; }  // 0: pointer shown
    bool pointer_visible() const { return installed() && show_count_ == 0; }
    int x() const { return x_; }
    int y() const { return y_; }
    uint16_t buttons() const { return buttons_; }
    int min_x() const { return min_x_; }
    int max_x() const { return max_x_; }
    int min_y() const { return min_y_; }
    int max_y() const { return max_y_; }
    int resets() const { return resets_; }

private:
    void reset();
    void clamp();

    Machine& m_;
    int x_ = 0, y_ = 0;
    int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
    int show_count_ = -1;
    uint16_t buttons_ = 0;
    int resets_ = 0;
};

}  // namespace vorlane
