#pragma once
// What the page hands the player's worker through the shared input ring: events of
// four 32-bit numbers (web/input.js writes the same layout).
#include <cstdint>

namespace vorlane {

enum class WebEventType : int32_t {
    Key = 1,         // a: USB HID usage, b: key code ('a'-'z' for letters, else 0), c: WebMods
    Text = 2,        // a: a typed Unicode character, b: the USB HID usage of the key, or 0
    Move = 3,        // a, b: the pointer in device pixels of the screen area
    Button = 4,      // a: 0 left, 1 right, 2 middle; b: 1 pressed, 0 released
    Area = 5,        // a, b: the size of the screen area in device pixels
    Scale = 6,       // a: whole-number factors only; b: the 4:3 picture
    Screenshot = 7,  // a PNG of the screen, please
    Point = 8,       // a, b: the pointer at this pixel of the mode (a screen reader's click)
};

// Bits of a Key event's modifiers.
enum WebMods : int32_t { kWebShift = 1, kWebCtrl = 2, kWebAlt = 4, kWebNumLock = 8 };

struct WebEvent {
    WebEventType type;
    int32_t a = 0, b = 0, c = 0;
};

}  // namespace vorlane
