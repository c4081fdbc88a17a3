#pragma once
// The screen as a host on real time shows it (the window, the page): whether a new
// frame is due (the screen or the mouse pointer changed, or the host lost its picture)
// at most one frame interval after the last, and the picture with the pointer drawn
// over a copy of the screen, never into video memory.
#include <cstdint>
#include <vector>

namespace vorlane {

class Machine;

class LiveScreen {
public:
    static constexpr uint64_t kFrameUs = 1000000 / 60;  // at most 60 frames a second

    // Something shows on the screen that the last frame did not.
    bool dirty(const Machine& m) const;
    // dirty, and the frame interval since the last frame has passed.
    bool due(const Machine& m, uint64_t now_us) const {
        return dirty(m) && (frames_ == 0 || now_us >= last_us_ + kFrameUs);
    }
    // When the next frame may be shown.
    uint64_t next_frame_us() const { return last_us_ + kFrameUs; }
    // The host's picture is gone (resized, exposed): the next frame is due anyway.
    void invalidate() { redraw_ = true; }

    // Renders the frame: pixels() then hold the screen, with the pointer while shown.
    void render(Machine& m, uint64_t now_us);
    const std::vector<uint8_t>& pixels() const { return pointer_shown_ ? shown_ : frame_; }
    int width() const { return w_; }
    int height() const { return h_; }
    bool pointer_shown() const { return pointer_shown_; }
    uint64_t frames() const { return frames_; }

private:
    std::vector<uint8_t> frame_;  // the screen as the player drew it
    std::vector<uint8_t> shown_;  // with the pointer over it
    int w_ = 0, h_ = 0;
    uint64_t generation_ = ~0ull;
    uint64_t last_us_ = 0;
    uint64_t frames_ = 0;
    bool redraw_ = true;
    bool pointer_shown_ = false;
    int pointer_x_ = -1, pointer_y_ = -1;
};

}  // namespace vorlane
