// The parts of the window's comforts that need no window: the player's clock under
// pause and fast forward, the table of host keys, and the notice over the picture.
#include <gtest/gtest.h>

#include "frontend/window_clock.h"
#include "frontend/window_keys.h"
#include "frontend/window_notice.h"

#if VORLANE_HAVE_SDL
#include <SDL.h>
#endif

namespace vorlane {
namespace {

TEST(PausingClock, StandsStillWhilePausedAndHurriesWhileFast) {
    struct Step {
        uint64_t real_us;
        int speed;  // set at real_us, after reading
        uint64_t want_player_us;
    } steps[] = {
        {0, 1, 0},
        {1000, 1, 1000},
        {2000, 0, 2000},                           // pause
        {9000, 0, 2000},                           // paused: no time passes
        {9500, 1, 2000},                           // go on
        {10500, WindowClock::kFastForward, 3000},  // fast forward from here
        {11500, 1, 3000 + 1000 * WindowClock::kFastForward},
        {11000, 1, 3000 + 1000 * WindowClock::kFastForward},  // real time read late
        {12500, 1, 4000 + 1000 * WindowClock::kFastForward},
    };
    WindowClock clock;
    for (const Step& s : steps) {
        EXPECT_EQ(clock.player_us(s.real_us), s.want_player_us) << "at " << s.real_us;
        clock.set_speed(s.real_us, s.speed);
    }
    EXPECT_EQ(clock.offset_us(), int64_t(4000 + 1000 * WindowClock::kFastForward) - 12500);
}

#if VORLANE_HAVE_SDL
TEST(HostKeys, WhichKeysTheWindowKeeps) {
    struct Case {
        SDL_Scancode key;
        bool ctrl, alt;
        HostKey want;
    } cases[] = {
        {SDL_SCANCODE_F11, false, false, HostKey::Fullscreen},
        {SDL_SCANCODE_F11, true, false, HostKey::Fullscreen},
        {SDL_SCANCODE_RETURN, false, true, HostKey::Fullscreen},
        {SDL_SCANCODE_KP_ENTER, false, true, HostKey::Fullscreen},
        {SDL_SCANCODE_RETURN, false, false, HostKey::None},
        {SDL_SCANCODE_PAUSE, false, false, HostKey::Pause},
        {SDL_SCANCODE_PAUSE, true, false, HostKey::None},  // Ctrl+Break is the course's
        {SDL_SCANCODE_F11, false, true, HostKey::Pause},
        {SDL_SCANCODE_F12, false, false, HostKey::Screenshot},
        {SDL_SCANCODE_F12, true, false, HostKey::SoundToggle},
        {SDL_SCANCODE_F12, true, true, HostKey::SoundToggle},
        {SDL_SCANCODE_F12, false, true, HostKey::FastForward},
        {SDL_SCANCODE_F10, false, true, HostKey::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host_key_for(c.key, c.ctrl, c.alt), c.want)
            << SDL_GetScancodeName(c.key) << (c.ctrl ? " ctrl" : "") << (c.alt ? " alt" : "");
    }
}
#endif

TEST(Notices, PassingNoticesEndHeldOnesStay) {
    Notices n;
    EXPECT_TRUE(n.lines(0).empty());
    n.show("Sound off", 1000);
    n.hold("Paused");
    EXPECT_EQ(n.lines(1000), (std::vector<std::string>{"Paused", "Sound off"}));
    EXPECT_EQ(n.lines(1000 + Notices::kShowUs), std::vector<std::string>{"Paused"});
    n.hold("");
    EXPECT_TRUE(n.lines(1000 + Notices::kShowUs).empty());
}

// A font whose every glyph is one lit column at its left: what is drawn where shows
// in single pixels.
TEST(Notices, DrawnInAFramedBoxInTheTextFont) {
    std::vector<uint8_t> font(4096, 0x80);
    const int w = 100, h = 60;
    std::vector<uint8_t> rgb(size_t(w) * h * 3, 0x55);
    draw_notice(rgb, w, h, {"ab", "\xc3\xa4"}, font.data());  // "ab", then an umlaut
    auto at = [&](int x, int y) { return rgb[(size_t(y) * w + x) * 3]; };
    EXPECT_EQ(at(7, 7), 0xFF) << "frame";
    EXPECT_EQ(at(8, 8), 0x00) << "inside";
    EXPECT_EQ(at(12, 12), 0xFF) << "first glyph's column";
    EXPECT_EQ(at(13, 12), 0x00);
    EXPECT_EQ(at(20, 27), 0xFF) << "second glyph's column";
    EXPECT_EQ(at(12, 28), 0xFF) << "second line";
    EXPECT_EQ(at(20, 28), 0x00) << "the umlaut is one character";
    EXPECT_EQ(at(8 + 2 * 8 + 8, 8), 0xFF) << "right frame after two glyphs";
    EXPECT_EQ(at(50, 50), 0x55) << "the picture outside the box is left alone";
    // A picture smaller than the box is only clipped.
    std::vector<uint8_t> tiny(3 * 10 * 10, 0x55);
    draw_notice(tiny, 10, 10, {std::string(300, 'x')}, font.data());
}

}  // namespace
}  // namespace vorlane
