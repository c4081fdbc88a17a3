#pragma once
// The page's events as the emulated PC receives them: keys as BIOS key words (the
// window's key map), text as code page 437 characters, the pointer mapped back from
// the picture on the page to mode pixels, as the window maps it.
#include <cstdint>

#include "frontend/scaling.h"
#include "web/web_events.h"

namespace vorlane {

class Machine;

class WebInput {
public:
    // Applies one event. True when the player can see it (a key in the buffer, the
    // pointer moved, a button changed); false for keys the BIOS drops and host events.
    bool apply(Machine& m, const WebEvent& e);
    // Where the picture of a mode of w x h lies in the screen area (0 size: not known).
    Rect picture(int mode_w, int mode_h) const;
    bool take_screenshot_request() {
        bool asked = screenshot_;
        screenshot_ = false;
        return asked;
    }

private:
    void move(Machine& m, int x, int y);

    int area_w_ = 0, area_h_ = 0;
    ScaleOptions scale_;
    bool screenshot_ = false;
};

}  // namespace vorlane
