/*
 * Switches the screen between text and the graphics modes and keeps the page pool, mouse driver,
 * palette and store layout in step with it. A switch leaves the old mode, reserves pool pages,
 * tries the requested rows of kModes and, on success, runs the common setup; on failure the old
 * mode is brought back or the run ends. Two fields steer this: mode_active holds the mode in
 * force, and mode_allowed loses the bit of a mode that failed. The gc_ functions program the
 * EGA/VGA registers around copies.
 */
#include "devices/video_modes.h"

#include "devices/mouse.h"
#include "devices/pool.h"
#include "devices/shutdown.h"
#include "player/draw_state.h"
#include "player/messages.h"
#include "player/player.h"

namespace vorlane {

namespace {

struct ModeRow {
    uint16_t bit;
    const char* name;
    int gfx_number;
    // Largest coordinates, not sizes: 639 and 479 mean 640 by 480 pixels.
    int16_t max_x, max_y;
    Display display;
};

// In the order modes are tried and named.
constexpr ModeRow kModes[] = {
    {kModeHercules, "HGC", 8, 719, 347, Display::Hercules},
    {kModeVga, "VGA", 18, 639, 479, Display::Vga},
    {kModeEga, "EGA", 16, 639, 349, Display::Ega},
    {kModeCga, "CGA", 6, 639, 199, Display::Cga},
};

constexpr uint8_t kHerculesBiosMode = 6;  // what the mouse driver needs to see for Hercules

// The same flag picks the store layout in mode_setup: VgaSingle goes with 10 pages, VgaSplit with
// 4.
int vga_pool_pages(const Player& p) {
    return p.shell.not_ms_mouse ? 10 : 4;
}

void allow(Player& p, uint16_t bit, bool allowed) {
    if (allowed)
        p.shell.mode_allowed |= bit;
    else
        p.shell.mode_allowed &= uint16_t(~bit);
}

// One gfx_set_video_mode call for the mode; its allowed flag takes the result. For
// Hercules the mouse driver is reset first, with the BIOS believing in mode 6.
bool try_mode(Player& p, const ModeRow& mode) {
    if (mode.bit == kModeHercules) {
        p.m.bios.set_video_mode_byte(kHerculesBiosMode);
        mouse_init(p);
    }
    const bool ok = p.m.gfx.set_video_mode(mode.gfx_number) != 0;
    allow(p, mode.bit, ok);
    return ok;
}

// The pool the mode needs; false when it cannot be reserved (the mode is then dropped).
bool reserve_pool_for(Player& p, uint16_t bit) {
    if (bit == kModeVga) return pool_reserve(p, vga_pool_pages(p)) != 0;
    if (bit == kModeCga) return pool_reserve(p, 1) != 0;
    // Hercules and EGA ask for no pages; the pool stays as it is.
    return true;
}

// What follows every successful switch to a graphics mode.
void after_switch(Player& p, uint16_t bit) {
    // The order matters: mode_setup finds its row through mode_active, and the mouse range needs
    // the screen limits mode_setup fills in. Hercules had its mouse_init in try_mode, before the
    // switch.
    p.video.mode_active = bit;
    mode_setup(p);
    if (bit == kModeVga || bit == kModeEga) gc_reset(p);
    if (bit != kModeHercules) mouse_init(p);
    mouse_set_range(p, 0, 0, p.video.screen_max_x, p.video.screen_max_y);
}

const ModeRow* row_of(uint16_t bit) {
    for (const ModeRow& r : kModes)
        if (r.bit == bit) return &r;
    return nullptr;
}

}  // namespace

std::string detect_adapter(Player& p) {
    VideoConfig config;
    p.m.gfx.video_config(config);
    const uint16_t bits = config.adapter, allowed = p.shell.mode_allowed;
    // A VGA also counts as EGA and CGA, and an EGA as CGA: bits 0x08 with only kModeCga allowed
    // give "CGA".
    const bool vga = bits & 0x08, ega = vga || (bits & 0x04), cga = ega || (bits & 0x02);
    if ((bits & 0x20) && (allowed & kModeHercules)) return "HGC";
    if (vga && (allowed & kModeVga)) return "?GA";
    if (ega && (allowed & kModeEga)) return "EGA";
    if (cga && (allowed & kModeCga)) return "CGA";
    // set_video_mode matches no mode to this name and returns 0 for it.
    return "???";
}

const char* current_mode_name(const Player& p) {
    for (const ModeRow& r : kModes)
        if (p.video.mode_active & r.bit) return r.name;
    return "TXT";
}

// Does not clear mode_active: the caller must then set it to the new mode or to 0.
void leave_graphics(Player& p) {
    const uint16_t active = p.video.mode_active;
    if (!active) return;
    Gfx& g = p.m.gfx;
    if (active & (kModeVga | kModeEga)) {
        // The screen is blanked before the whole palette goes back, so no picture is seen in the
        // wrong colours.
        g.remap_palette(0, 0);
        g.clear_screen(0);
        g.remap_all_palette(kDefaultPalette.data());
    }
    g.clear_screen(0);
    g.set_video_mode(-1);
}

void mode_setup(Player& p) {
    for (const ModeRow& s : kModes) {
        if (!(p.video.mode_active & s.bit)) continue;
        VideoState& v = p.video;
        v.screen_max_x = s.max_x;
        v.screen_max_y = s.max_y;
        install_colour_translation(p, s.display);
        switch (s.bit) {
            case kModeHercules:
                v.layout = StoreLayout::Hercules;
                break;
            case kModeVga:
                v.layout = p.shell.not_ms_mouse ? StoreLayout::VgaSingle : StoreLayout::VgaSplit;
                break;
            case kModeEga:
                v.layout = StoreLayout::Ega;
                break;
            case kModeCga:
                v.layout = StoreLayout::Cga;
                break;
        }
        if (s.bit & (kModeVga | kModeEga)) {
            p.m.gfx.remap_all_palette(p.draw.hw_palette.data());
        } else {
            // Pixel value 1 is logical colour 0 here: a white page.
            p.m.gfx.set_colour(1);
            p.m.gfx.rectangle(Gfx::kFilled, 0, 0, v.screen_max_x, v.screen_max_y);
        }
        return;
    }
}

int set_video_mode(Player& p, std::string_view name) {
    const bool any = name == "?GA";
    const bool text = name == "TXT";
    uint16_t requested = 0;
    for (const ModeRow& r : kModes)
        if (name == r.name && (p.shell.mode_allowed & r.bit)) requested |= r.bit;

    const uint16_t active = p.video.mode_active;
    // Nothing has been touched yet. "?GA" is met only by an active VGA; from EGA the switch is
    // carried out.
    if ((requested & active) || (any && (active & kModeVga))) return 1;
    if (!requested && !any && !text) return 0;

    leave_graphics(p);
    bool memory_failed = false;
    if (any && (p.shell.mode_allowed & kModeVga)) requested |= kModeVga;
    if ((requested & kModeVga) && !reserve_pool_for(p, kModeVga)) {
        allow(p, kModeVga, false);
        requested &= uint16_t(~kModeVga);
    }
    if ((requested & kModeCga) && !reserve_pool_for(p, kModeCga)) {
        allow(p, kModeCga, false);
        requested &= uint16_t(~kModeCga);
        memory_failed = true;
    }
    // Must follow the VGA reservation, which may just have cleared the allowed flag: "?GA" then
    // falls to EGA.
    if (any && !(p.shell.mode_allowed & kModeVga) && (p.shell.mode_allowed & kModeEga))
        requested |= kModeEga;

    if (text) {
        pool_release(p);
        p.video.mode_active = 0;
        mouse_init(p);
        return 1;
    }

    // Table order decides and the first mode that sets wins. One that fails loses its allowed
    // flag, so its name no longer selects it.
    for (const ModeRow& r : kModes) {
        if (!(requested & r.bit) || !try_mode(p, r)) continue;
        after_switch(p, r.bit);
        return 1;
    }

    // The previous mode comes back; its active flag is still set.
    p.m.gfx.set_video_mode(-1);
    // In text mode active is 0, which matches no row. A graphics mode reserves its pool again,
    // since the reservations above may have been for another mode. Getting it back still returns
    // 0, as the requested mode was not set.
    if (const ModeRow* previous = row_of(active)) {
        bool back = true;
        if (!reserve_pool_for(p, previous->bit)) {
            back = false;
            allow(p, previous->bit, false);
            memory_failed = true;
        }
        back = back && try_mode(p, *previous);
        if (back) {
            after_switch(p, previous->bit);
            return 0;
        }
        p.video.mode_active = 0;
    } else {
        // Text mode was in force: having it back is the previous mode coming back.
        pool_release(p);
        p.video.mode_active = 0;
        mouse_init(p);
        return 0;
    }

    // Reached only when the previous graphics mode could not be restored.
    p.m.gfx.set_video_mode(-1);
    pool_release(p);
    raise_alert(p, memory_failed ? kAlertMemory : kAlertVideoMode);
    shutdown(p, 3);
}

// In each word the low byte is the register index and the high byte its value. The loop writes 0
// to registers 0 to 5; register 6 is skipped and keeps what the mode set gave it.
void gc_reset(Player& p) {
    Machine& m = p.m;
    m.out16(0x3C4, 0x0F02);                                               // map mask
    for (uint16_t index = 0; index <= 5; ++index) m.out16(0x3CE, index);  // set/reset .. mode
    m.out16(0x3CE, 0x0F07);                                               // colour don't care
    m.out16(0x3CE, 0xFF08);                                               // bit mask
}

// Plane 2 with single set gives planes = 4, so only that plane is written and compared, and a read
// returns 1 bits where it is set. Without single, all four planes take part.
void gc_plane_access(Player& p, int plane, int single) {
    Machine& m = p.m;
    const uint16_t planes = single ? uint16_t(1u << (plane & 3)) : 0x0F;
    m.out16(0x3C4, uint16_t(planes << 8 | 0x02));
    m.out16(0x3CE, uint16_t(planes << 8 | 0x02));  // colour compare
    m.out16(0x3CE, uint16_t(planes << 8 | 0x07));  // colour don't care
    // Read mode 1; write mode 1 copies the latches, write mode 0 stores one plane.
    m.out16(0x3CE, single ? 0x0805 : 0x0905);
}

// Puts back the four registers gc_plane_access changes: all planes writable, compare value 0, read
// and write mode 0, all planes compared.
void gc_after_copy(Player& p) {
    Machine& m = p.m;
    m.out16(0x3C4, 0x0F02);
    m.out16(0x3CE, 0x0002);
    m.out16(0x3CE, 0x0005);
    m.out16(0x3CE, 0x0F07);
}

}  // namespace vorlane
