#pragma once
// The mouse driver behind interrupt 0x33: functions 0, 1, 2, 3, 5, 6, 7, 8.
//
// The host moves the pointer and presses buttons through host_move and host_button;
// the pointer itself is never drawn into video memory: a window shows it as an
// overlay while show_count() is 0.
//
// A press counts when it arrives, as a driver's interrupt handler counts it: a press
// and release that both come between two status reads (a touchpad tap) still show
// the button down in the next read of function 3, and in the counts of 5 and 6.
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
    // Presses and releases of a button since the last reset.
    int presses(int button) const { return button >= 0 && button < 3 ? presses_[button] : 0; }
    int releases(int button) const { return button >= 0 && button < 3 ? releases_[button] : 0; }

private:
    void reset();
    void clamp();
    void button_info(MouseRegs& r, bool releases);

    // What functions 5 and 6 report for one button: the count since their last call
    // and where the latest one happened.
    struct Count {
        uint16_t since_read = 0;
        int x = 0, y = 0;
    };

    Machine& m_;
    int x_ = 0, y_ = 0;
    int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
    int show_count_ = -1;
    uint16_t buttons_ = 0;
    uint16_t pressed_since_read_ = 0;  // bits pressed since the last function 3
    int resets_ = 0;
    int presses_[3] = {}, releases_[3] = {};
    Count press_info_[3], release_info_[3];
};

}  // namespace vorlane
