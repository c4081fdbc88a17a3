#pragma once
// The mouse driver behind interrupt 0x33: functions 0, 1, 2, 3, 7, 8.
#include <cstdint>

namespace vorlane {

class Machine;

class MouseDriver {
public:
    explicit MouseDriver(Machine& m);

    // The host's side: where the pointer is (screen pixels) and which buttons are
    // down (button 0 left, 1 right, 2 middle).
    void host_move(int x, int y);
    void host_button(int button, bool down);

private:
    Machine& m_;
    int host_x_ = 0;
    int host_y_ = 0;
    uint16_t host_buttons_ = 0;
};

}  // namespace vorlane
