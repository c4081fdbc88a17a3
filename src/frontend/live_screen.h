#pragma once
// The screen as a host on real time shows it (the window, the page): whether a new
// frame is due (the screen, the mouse pointer or the host's own overlay changed, or
// the host lost its picture) at most one frame interval after the last, and the
// picture with the pointer and the overlay drawn over a copy of the screen, never
// into video memory.
#include <cstdint>
#include <functional>
#include <vector>

namespace vorlane {

class Machine;

class LiveScreen {
public:
    static constexpr uint64_t kFrameUs = 1000000 / 60;  // at most 60 frames a second

    // Drawn over the frame after the pointer: (rgb, width, height).
    using Overlay = std::function<void(std::vector<uint8_t>&, int, int)>;

    // Something shows on the screen that the last frame did not; overlay_changed: the
    // host's overlay did.
    bool dirty(const Machine& m, bool overlay_changed = false) const;
    // dirty, and the frame interval since the last frame has passed.
    bool due(const Machine& m, uint64_t now_us, bool overlay_changed = false) const {
        return dirty(m, overlay_changed) && (frames_ == 0 || now_us >= last_us_ + kFrameUs);
    }
    // When the next frame may be shown.
    uint64_t next_frame_us() const { return last_us_ + kFrameUs; }
    // The host's picture is gone (resized, exposed): the next frame is due anyway.
    void invalidate() { redraw_ = true; }

    // Renders the frame: pixels() then hold the screen, with the pointer while shown
    // and the overlay when there is one.
    void render(Machine& m, uint64_t now_us, const Overlay& overlay = nullptr);
    const std::vector<uint8_t>& pixels() const { return composed_ ? shown_ : frame_; }
    int width() const { return w_; }
    int height() const { return h_; }
    bool pointer_shown() const { return pointer_shown_; }
    uint64_t frames() const { return frames_; }

private:
    std::vector<uint8_t> frame_;  // the screen as the player drew it
    std::vector<uint8_t> shown_;  // with the pointer and the overlay over it
    bool composed_ = false;       // shown_ is what the frame shows
    int w_ = 0, h_ = 0;
    uint64_t generation_ = ~0ull;
    uint64_t last_us_ = 0;
    uint64_t frames_ = 0;
    bool redraw_ = true;
    bool pointer_shown_ = false;
    int pointer_x_ = -1, pointer_y_ = -1;
};

}  // namespace vorlane
