#include "devices/mouse.h"

#include "player/player.h"

namespace vorlane {

namespace {

constexpr uint8_t kMouseVector = 0x33;

// The real layer disables interrupts around the reset and position queries; the
// emulated PC has no interrupts that could come between, so the calls are plain.
MouseRegs call(Player& p, uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    MouseRegs r;
    r.ax = function;
    r.cx = cx;
    r.dx = dx;
    p.m.mouse.interrupt(r);
    return r;
}

}  // namespace

int mouse_init(Player& p) {
    int16_t& enabled = p.shell.mouse_enabled;
    if (!enabled) return 0;
    if (!p.m.vectors.installed(kMouseVector)) {
        enabled = 0;
        return 0;
    }
    enabled = call(p, 0).ax == 0xFFFF ? 1 : 0;
    if (enabled) call(p, 3);
    return enabled;
}

void mouse_set_range(Player& p, int x0, int y0, int width, int height) {
    if (!p.shell.mouse_enabled) return;
    call(p, 7, uint16_t(x0), uint16_t(x0 + width));
    call(p, 8, uint16_t(y0), uint16_t(y0 + height));
}

void mouse_show(Player& p) {
    if (p.shell.mouse_enabled) call(p, 1);
}

void mouse_hide(Player& p) {
    if (p.shell.mouse_enabled) call(p, 2);
}

void mouse_poll(Player& p) {
    MouseState& s = p.mouse;
    if (!p.shell.mouse_enabled) {
        s.mouse_buttons = 0;
        s.mouse_x = int16_t((p.video.screen_max_x + 1) / 2);
        s.mouse_y = int16_t((p.video.screen_max_y + 1) / 2);
        return;
    }
    const MouseRegs r = call(p, 3);
    s.mouse_buttons = int16_t(r.bx);
    s.mouse_x = int16_t(r.cx);
    s.mouse_y = int16_t(r.dx);
}

}  // namespace vorlane
