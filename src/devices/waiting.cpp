/*
 * Waits in one polling loop for a key, a mouse event or a deadline, and returns a single code that
 * tells which came. The pause command and the pacing delay are both thin callers of that loop.
 * Mouse state is shared through p.mouse, which mouse_poll refreshes.
 */
#include "devices/waiting.h"
#include "course/descriptions.h"
#include "course/field_access.h"

#include "devices/commands.h"
#include "devices/mouse.h"
#include "player/player.h"

namespace vorlane {

namespace {

constexpr uint16_t kMouseFlags = kWaitForPress | kWaitForRelease | kWaitForMove;
constexpr uint16_t kStopKey = 19;  // Ctrl+S

// The character, or 256 + the scan code for keys without one.
uint16_t key_code(uint16_t word) {
    const uint16_t ch = word & 0xFF;
    // 0x3B00 gives 256 + 59 = 315; the largest result, 511, stays below kEventPress.
    return ch ? ch : uint16_t(256 + (word >> 8));
}

}  // namespace

uint16_t wait_event(Player& p, uint16_t flags, std::optional<int32_t> timeout_ms) {
    MouseState& mouse = p.mouse;
    if (flags & kWaitPollMouse) {
        mouse_poll(p);
        return uint16_t(kEventPoll + uint8_t(mouse.mouse_buttons));
    }
    // Movement is measured from where the pointer stood at the start, not from the last poll.
    const int16_t x0 = mouse.mouse_x, y0 = mouse.mouse_y;
    int64_t deadline = 0;
    if (timeout_ms) deadline = int64_t(p.m.bios.clock_ms()) + *timeout_ms;
    // With no deadline and nothing to wait for, the loop would never end.
    if (!timeout_ms && !(flags & (kWaitForKey | kMouseFlags))) return 0;
    if (flags & kWaitShowsPointer) mouse_show(p);
    if ((flags & (kWaitForKey | kMouseFlags)) && p.observer) p.observer->learner_waits(p);

    uint16_t result = 0;
    while (result == 0) {
        // Presses and releases are changes since the last poll: buttons 1 then 3 give 0x202.
        const int16_t before = mouse.mouse_buttons;
        if (flags & kWaitForKey) {
            uint16_t word;
            if (p.m.bios.key_waiting(word)) {
                if (word == 0) {
                    p.m.bios.read_key();  // left by Ctrl+Break: dropped, never a key
                } else {
                    if (flags & kWaitTakesKey) p.m.bios.read_key();
                    result = key_code(word);
                    break;
                }
            }
        }
        if (flags & kMouseFlags) {
            mouse_poll(p);
            const int16_t now = mouse.mouse_buttons;
            if ((flags & kWaitForMove) && (mouse.mouse_x != x0 || mouse.mouse_y != y0))
                result = uint16_t(kEventMove + uint8_t(now));
            if ((flags & kWaitForPress) && (now & ~before))
                result = uint16_t(kEventPress + uint8_t(now & ~before));
            if ((flags & kWaitForRelease) && (before & ~now))
                result = uint16_t(kEventRelease + uint8_t(before & ~now));
        }
        // Tested last, so an expired deadline replaces a mouse event of the same pass, while a key
        // has already left the loop. A timeout of 0 still makes one pass.
        if (timeout_ms && p.m.bios.clock_ms() >= deadline)
            result = uint16_t(kEventTime + uint8_t(mouse.mouse_buttons));
    }
    if (flags & kWaitShowsPointer) mouse_hide(p);
    return result;
}

void pace(Player& p, int16_t delay_ms) {
    if (delay_ms > kNoPause) wait_event(p, 0, delay_ms);
}

// 'P': waits for a key, a click or its tenths of a second.
Result cmd_pause(Player& p, Pos line) {
    // The field counts tenths: 25 waits at most 2500 ms. A click or the timeout leaves last_key
    // unchanged.
    const int32_t tenths = read(p.course, line, fields::pause::tenths);
    const uint16_t code =
        wait_event(p, kWaitForKey | kWaitForAnyKey | kWaitTakesKey | kWaitForPress, tenths * 100);
    if (is_key_event(code)) p.interp.last_key = code;
    return code == kStopKey ? Result::Stop : Result::GoOn;
}

}  // namespace vorlane
