#pragma once
// A player on a display in a graphics mode, ready to run drawing lines: the colour
// translation installed, the player's palette loaded and the page white, as the
// video-mode set-up leaves it.
#include <cstdint>
#include <memory>
#include <string>

#include "player/draw_state.h"
#include "support/course_builder.h"
#include "support/test_machine.h"

namespace vorlane {

struct DrawFixture {
    explicit DrawFixture(Display display);

    // Copies `text` into the course buffer as the line at position `at` (default:
    // a fresh line after the previous one) and returns its position.
    Pos put_line(const std::string& text);
    std::string line_text(Pos at) const { return p.course.text_from(at); }

    int pixel(int x, int y) { return p.m.gfx.get_pixel(x, y); }
    // Pixel values of a small region, hashed (FNV-1a).
    uint64_t region_hash(int x1, int y1, int x2, int y2);
    // Fills a region with a logical colour without touching the drawing state.
    void paint(int x1, int y1, int x2, int y2, int logical);

    std::unique_ptr<TestPlayer> t;
    Player& p;
    Pos next_free = 16;
};

}  // namespace vorlane
