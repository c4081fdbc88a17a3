/*
 * Changes single colours of a 16-colour palette while keeping colours 0 and 1 distinguishable.
 * cmd_palette walks the groups of a line and passes three colour characters per group to
 * set_palette_entry, which checks the distance and stores through store_entry. Going forward, the
 * current colour is first written back into the course text; erase mode later reads it from there.
 * course_palette is the shared state: distances and recorded colours both come from it.
 */
#include "gfx/palette.h"
#include "course/descriptions.h"
#include "course/field_access.h"

#include <cstdlib>

#include "gfx/commands.h"
#include "player/player.h"

namespace vorlane {
namespace {

constexpr int kGroupSize = enc_item_width(fields::palette::colours.enc);
constexpr int kMinimumContrast = 20;

bool vga(const Player& p) {
    return p.draw.display == Display::Vga;
}

// course_palette is indexed by the course's colour number, hw_palette and the library by the
// mapped pixel value, so all three have to change together.
void store_entry(Player& p, int i, PaletteColour colour) {
    const int pixel = map_colour(p.draw, i);
    p.draw.hw_palette[pixel] = colour;
    p.draw.course_palette[i & 15] = colour;
    p.m.gfx.remap_palette(pixel, colour);
}

}  // namespace

// Off VGA the value is cut to its upper two bits: character 80 gives 48, then 3 * 21 = 63.
int palette_component(const Player& p, uint8_t c) {
    const int v = int(c) - 32;
    return vga(p) ? v : (v >> 4) * 21;
}

PaletteColour palette_colour(const Player& p, const uint8_t rgb_chars[3]) {
    // Components stay 6-bit, whatever bytes the line holds.
    auto part = [&](int k) { return PaletteColour(palette_component(p, rgb_chars[k]) & 63); };
    return part(0) | part(1) << 8 | part(2) << 16;
}

uint8_t palette_character(const Player& p, int component) {
    return uint8_t(vga(p) ? component + 32 : (component >> 4) * 21 + 32);
}

int palette_distance(const Player& p, int i, const uint8_t rgb_chars[3]) {
    int largest = 0;
    for (int k = 0; k < 3; ++k) {
        int d = std::abs((int(rgb_chars[k]) - 32) - colour_component(p.draw.course_palette[i], k));
        // The difference is rounded to levels, not the characters: 15 counts as 0 and 16 as 21,
        // which is just above kMinimumContrast.
        if (!vga(p)) d = (d >> 4) * 21;
        if (d > largest) largest = d;
    }
    return largest;
}

void set_palette_entry(Player& p, int i, const uint8_t rgb_chars[3]) {
    if (two_colour_display(p) || i < 0 || i > 15) return;
    if (i == 1 && palette_distance(p, 0, rgb_chars) <= kMinimumContrast) return;
    if (i == 0 && palette_distance(p, 1, rgb_chars) <= kMinimumContrast) {
        // Colour 1 would vanish into the new background: give it the contrast colour.
        PaletteColour contrast = 0;
        for (int k = 0; k < 3; ++k) {
            // Each component goes to the opposite extreme: characters below 0x40 stand for values
            // under 32 and give 63, others give 0. A background of three spaces makes colour 1
            // white.
            if (rgb_chars[k] < 0x40) contrast |= PaletteColour(63) << (8 * k);
        }
        store_entry(p, 1, contrast);
    }
    store_entry(p, i, palette_colour(p, rgb_chars));
}

Result cmd_palette(Player& p, Pos line) {
    const int colours = p.video.screen_colours;
    for (Pos g = item_at(line, fields::palette::colours, 0); p.course.at(g) != 0; g += kGroupSize) {
        // A group cut short by the end of the line is left alone: recording its colour
        // would overwrite the line's end and the next line.
        for (int k = 1; k < kGroupSize; ++k) {
            if (p.course.at(g + k) == 0) return Result::GoOn;
        }
        const int i = small_of(p.course.at(g + items::kPaletteIndex));
        if (i < 0 || i >= colours) continue;
        uint8_t recorded[3], wanted[3];
        for (int k = 0; k < 3; ++k) {
            recorded[k] = p.course.at(g + items::kPaletteRecorded + k);
            wanted[k] = p.course.at(g + items::kPaletteWanted + k);
        }
        if (p.interp.erase_mode) {
            set_palette_entry(p, i, recorded);
            continue;
        }
        // This must happen before the new colour is set, or erasing would bring back the wrong
        // one. Components 0 to 63 become characters 32 to 95, never the 0 that ends a line.
        for (int k = 0; k < 3; ++k) {
            const uint8_t c = palette_character(p, colour_component(p.draw.course_palette[i], k));
            p.course.set(g + items::kPaletteRecorded + k, c);
            recorded[k] = c;
        }
        set_palette_entry(p, i, wanted);
    }
    return Result::GoOn;
}

}  // namespace vorlane
