#pragma once
// Every wait for a key, a mouse event or the end of a time span.
#include <cstdint>
#include <optional>

namespace vorlane {

struct Player;

// wait_event flags.
constexpr uint16_t kWaitForKey = 0x001;      // a key ends the wait
constexpr uint16_t kWaitForAnyKey = 0x002;   // any key is accepted
constexpr uint16_t kWaitTakesKey = 0x004;    // the key is taken out of the buffer
constexpr uint16_t kWaitForPress = 0x008;    // a button press ends the wait
constexpr uint16_t kWaitForRelease = 0x010;  // a button release ends the wait
constexpr uint16_t kWaitForMove = 0x040;     // a pointer movement ends the wait
constexpr uint16_t kWaitPollMouse = 0x080;   // poll the mouse once and return
constexpr uint16_t kWaitShowsPointer = 0x100;

// Event codes: a key code (below 0x200), 0x200 press, 0x300 release, 0x400 move,
// 0x500 poll only, 0x700 time span ended; the low byte holds button bits.
constexpr uint16_t kEventPress = 0x200;
constexpr uint16_t kEventRelease = 0x300;
constexpr uint16_t kEventMove = 0x400;
constexpr uint16_t kEventPoll = 0x500;
constexpr uint16_t kEventTime = 0x700;
inline bool is_key_event(uint16_t code) {
    return (code & 0xE00) == 0;
}

uint16_t wait_event(Player& p, uint16_t flags, std::optional<int32_t> timeout_ms);
// Delays up to this many milliseconds make no pause (and read no clock).
constexpr int16_t kNoPause = 5;
void pace(Player& p, int16_t delay_ms);

}  // namespace vorlane
