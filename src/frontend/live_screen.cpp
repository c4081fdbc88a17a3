/*
 * Compares the machine's state with what the last render recorded to tell whether a new picture is
 * needed, then composes that picture and records the state it shows.
 */
#include "frontend/live_screen.h"

#include "frontend/window_pointer.h"
#include "platform/machine.h"

namespace vorlane {

bool LiveScreen::dirty(const Machine& m, bool overlay_changed) const {
    return redraw_ || overlay_changed || m.video.generation() != generation_ ||
           m.mouse.pointer_visible() != pointer_shown_ ||
           (pointer_shown_ && (m.mouse.x() != pointer_x_ || m.mouse.y() != pointer_y_));
}

void LiveScreen::render(Machine& m, uint64_t now_us, const Overlay& overlay) {
    m.video.render_rgb(frame_, w_, h_);
    generation_ = m.video.generation();
    pointer_shown_ = m.mouse.pointer_visible();
    pointer_x_ = m.mouse.x();
    pointer_y_ = m.mouse.y();
    redraw_ = false;
    last_us_ = now_us;
    ++frames_;
    // With nothing to draw on top, pixels() hands out frame_ itself and the copy below is skipped.
    composed_ = (pointer_shown_ || overlay) && w_ > 0 && h_ > 0;
    if (!composed_) return;
    shown_ = frame_;
    if (pointer_shown_)
        draw_pointer(shown_, w_, h_, m.video.mode() == ScreenMode::Text, pointer_x_, pointer_y_);
    if (overlay) overlay(shown_, w_, h_);
}

}  // namespace vorlane
