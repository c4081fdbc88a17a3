/*
 * Brings up a test player on the chosen display and gives drawing tests their tools. The
 * constructor sets the video mode, screen limits, colour translation and a white page in that
 * order, after which tests append lines to the course buffer, paint backgrounds and hash regions
 * of the screen.
 */
#include "gfx/draw_fixture.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

struct ModeOf {
    AdapterKind adapter;
    int number, max_x, max_y;
};
// The limits are the last valid coordinates, not sizes. Any display without its own case gets the
// VGA mode.
ModeOf mode_of(Display d) {
    switch (d) {
        case Display::Ega:
            return {AdapterKind::Ega, 16, 639, 349};
        case Display::Cga:
            return {AdapterKind::Cga, 6, 639, 199};
        case Display::Hercules:
            return {AdapterKind::Hercules, 8, 719, 347};
        default:
            return {AdapterKind::Vga, 18, 639, 479};
    }
}

MachineConfig config_for(Display d) {
    MachineConfig c = test_config();
    c.adapter = mode_of(d).adapter;
    return c;
}

}  // namespace

DrawFixture::DrawFixture(Display display) : t(make_test_player(config_for(display))), p(t->player) {
    const ModeOf mode = mode_of(display);
    EXPECT_NE(p.m.gfx.set_video_mode(mode.number), 0);
    p.video.screen_max_x = int16_t(mode.max_x);
    p.video.screen_max_y = int16_t(mode.max_y);
    install_colour_translation(p, display);
    // Two-colour displays get a page filled with colour 1. The others load the palette and keep
    // their pixels at value 0.
    if (two_colour_display(p)) {
        p.m.gfx.set_colour(1);
        p.m.gfx.rectangle(3, 0, 0, mode.max_x, mode.max_y);
    } else {
        p.m.gfx.remap_all_palette(p.draw.hw_palette.data());
    }
    // The loaded text takes positions 0 to 15, so the first put_line() starts right behind it, at
    // 16.
    t->load_text(std::string(16, '\n'));
}

Pos DrawFixture::put_line(const std::string& text) {
    const Pos at = next_free;
    for (size_t i = 0; i < text.size(); ++i) p.course.set(at + Pos(i), uint8_t(text[i]));
    // The zero byte ends the line, and the next line starts after it: "next" put at 16 has its end
    // at 20 and leaves next_free at 21.
    p.course.set(at + Pos(text.size()), 0);
    next_free = at + Pos(text.size()) + 1;
    return at;
}

uint64_t DrawFixture::region_hash(int x1, int y1, int x2, int y2) {
    uint64_t h = 14695981039346656037ull;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            h ^= uint64_t(pixel(x, y));
            h *= 1099511628211ull;
        }
    }
    return h;
}

void DrawFixture::paint(int x1, int y1, int x2, int y2, int logical) {
    Gfx& g = p.m.gfx;
    const int colour = g.colour(), mode = g.write_mode();
    const uint8_t* mask = g.get_fill_mask();
    uint8_t saved[8] = {};
    // The mask is copied before it is switched off, so restoring it does not depend on what the
    // returned pointer refers to by then.
    if (mask) std::copy(mask, mask + 8, saved);
    g.set_write_mode(Gfx::kReplace);
    g.set_fill_mask(nullptr);
    g.set_colour(map_colour(p.draw, logical));
    g.rectangle(Gfx::kFilled, x1, y1, x2, y2);
    g.set_colour(colour);
    g.set_write_mode(mode);
    g.set_fill_mask(mask ? saved : nullptr);
}

}  // namespace vorlane
