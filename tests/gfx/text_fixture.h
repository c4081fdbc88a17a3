#pragma once
// A player in a graphics mode with a small test font selected: glyphs of known widths,
// solid, so that where text lands can be read off single pixels.
#include <memory>
#include <string>

#include "gfx/font_file_builder.h"
#include "gfx/fonts.h"
#include "player/draw_state.h"
#include "support/test_machine.h"

namespace vorlane {

inline MachineConfig config_for(Display d) {
    MachineConfig c = test_config();
    c.adapter = d == Display::Hercules ? AdapterKind::Hercules : AdapterKind::Vga;
    return c;
}

struct TextFixture {
    explicit TextFixture(Display display = Display::Vga)
        : t(make_test_player(config_for(display))), p(t->player) {
        const bool herc = display == Display::Hercules;
        p.m.gfx.set_video_mode(herc ? 8 : 18);
        p.video.screen_max_x = int16_t(herc ? 719 : 639);
        p.video.screen_max_y = int16_t(herc ? 347 : 479);
        install_colour_translation(p, display);
        if (!herc) p.m.gfx.remap_all_palette(p.draw.hw_palette.data());
        t->load_text(std::string(16, '\n'));
    }

    // Cell 8, line advance 10, spacing 1; 'a' 3 wide, 'b' 4, 'i' 1, 'W' 20.
    static FontFileBuilder test_font() {
        FontFileBuilder b;
        b.solid('a', 3).solid('b', 4).solid('i', 1).solid('W', 20).solid(' ', 2);
        return b;
    }
    void use_font(const FontFileBuilder& b, const std::string& name = "TEST") {
        t->write_file("Z:\\VRFONTS\\" + name + ".VRF", b.build());
        font_select(p, name);
    }

    int pixel(int x, int y) { return p.m.gfx.get_pixel(x, y); }
    void paint(int x1, int y1, int x2, int y2, int logical) {
        Gfx& g = p.m.gfx;
        g.set_write_mode(Gfx::kReplace);
        g.set_fill_mask(nullptr);
        g.set_colour(map_colour(p.draw, logical));
        g.rectangle(Gfx::kFilled, x1, y1, x2, y2);
    }
    uint64_t region_hash(int x1, int y1, int x2, int y2) {
        uint64_t h = 14695981039346656037ull;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) h = (h ^ uint64_t(pixel(x, y))) * 1099511628211ull;
        return h;
    }

    std::unique_ptr<TestPlayer> t;
    Player& p;
};

}  // namespace vorlane
