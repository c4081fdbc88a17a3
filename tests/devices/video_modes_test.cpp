// Switching video modes by name, with their set-up and fall-backs.
#include "devices/video_modes.h"

#include <gtest/gtest.h>

#include <vector>

#include "devices/mouse.h"
#include "devices/pool.h"
#include "support/player_run.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// Takes all the conventional memory that is still free.
void exhaust_memory(Machine& m) {
    // Each turn takes the largest block left, so a heap split into pieces is used up piece by
    // piece until nothing is free. The break matters if allocate refuses: the size would stay the
    // same and the loop would not end.
    while (uint32_t free = m.heap.largest_free_bytes()) {
        if (!m.heap.allocate(free)) break;
    }
}

// Renders the whole screen and returns the first of the pixel's three bytes, so a check against
// 255 covers one colour part only. Pixel (5, 0) is read from byte 15. Nothing checks the range, so
// x and y must lie inside the rendered picture.
uint8_t rgb_at(Machine& m, int x, int y) {
    std::vector<uint8_t> rgb;
    int w, h;
    m.video.render_rgb(rgb, w, h);
    return rgb[(size_t(y) * w + x) * 3];
}

TEST(VideoModes, EveryModeSetsItsParameters) {
    struct Case {
        AdapterKind adapter;
        const char* name;
        int max_x, max_y, colours;
        StoreLayout layout;
        uint8_t bios;
        int pool_pages;
    } cases[] = {
        {AdapterKind::Vga, "VGA", 639, 479, 16, StoreLayout::VgaSplit, 0x12, 4},
        {AdapterKind::Ega, "EGA", 639, 349, 16, StoreLayout::Ega, 0x10, 0},
        {AdapterKind::Cga, "CGA", 639, 199, 2, StoreLayout::Cga, 0x06, 1},
        {AdapterKind::Hercules, "HGC", 719, 347, 2, StoreLayout::Hercules, 0x06, 0},
    };
    for (const Case& c : cases) {
        auto t = make_test_player(with_adapter(c.adapter));
        Player& p = t->player;
        // Opens all four modes, because the table also asks for Hercules, which has a bit of its
        // own (0x01).
        p.shell.mode_allowed = 0x0F;
        ASSERT_EQ(set_video_mode(p, c.name), 1) << c.name;
        EXPECT_STREQ(current_mode_name(p), c.name);
        EXPECT_EQ(p.video.screen_max_x, c.max_x);
        EXPECT_EQ(p.video.screen_max_y, c.max_y);
        EXPECT_EQ(p.video.screen_colours, c.colours);
        EXPECT_EQ(p.video.layout, c.layout);
        EXPECT_EQ(p.m.bios.video_mode_byte(), c.bios);
        EXPECT_EQ(p.pool.pool_pages, c.pool_pages);
        EXPECT_EQ(p.m.mouse.max_x(), c.max_x);
        EXPECT_EQ(p.m.mouse.max_y(), c.max_y);
        EXPECT_EQ(rgb_at(p.m, 0, 0), 255) << c.name;  // a white page
        // The maxima are inclusive, so this is the last pixel of the page. Together with the first
        // one it shows that the clearing reached the end.
        EXPECT_EQ(rgb_at(p.m, c.max_x, c.max_y), 255) << c.name;
    }
}

TEST(VideoModes, VgaLayoutAndPoolFollowTheMouseKind) {
    auto t = make_test_player();
    Player& p = t->player;
    // Must be set before the switch, which picks layout and pool size. In the table above VGA gets
    // the split layout and 4 pages; with this flag it gets a single one and 10.
    p.shell.not_ms_mouse = 1;
    ASSERT_EQ(set_video_mode(p, "VGA"), 1);
    EXPECT_EQ(p.video.layout, StoreLayout::VgaSingle);
    EXPECT_EQ(p.pool.pool_pages, 10);
}

TEST(VideoModes, AnyGaPicksEgaWhenTheVgaPoolCannotBeReserved) {
    auto t = make_test_player();
    Player& p = t->player;
    // EGA reserves no pool pages, so it can still be set with no memory left.
    exhaust_memory(p.m);
    ASSERT_EQ(set_video_mode(p, "?GA"), 1);
    EXPECT_STREQ(current_mode_name(p), "EGA");
    // Memory is still exhausted in the next call, so its 0 could also come from the pool. This bit
    // is what shows that the mode itself was dropped.
    EXPECT_FALSE(p.shell.mode_allowed & kModeVga);
    EXPECT_EQ(set_video_mode(p, "VGA"), 0);  // dropped for the rest of the run
}

TEST(VideoModes, NamesThatMatchNothingOrAreNotAllowedChangeNothing) {
    auto t = make_test_player();
    Player& p = t->player;
    p.shell.mode_allowed = kModeEga | kModeCga;  // setup "Mode" EGA
    for (const char* name : {"VGA", "XYZ", "vga", "", "???", "HGC"})
        EXPECT_EQ(set_video_mode(p, name), 0) << name;
    EXPECT_STREQ(current_mode_name(p), "TXT");
    EXPECT_EQ(p.m.mouse.resets(), 0);
}

TEST(VideoModes, TheActiveModeAgainKeepsTheScreen) {
    auto t = make_test_player();
    Player& p = t->player;
    ASSERT_EQ(set_video_mode(p, "EGA"), 1);
    p.m.gfx.set_colour(4);
    // Serves as a marker: a real mode set leaves a white page, so colour 4 at (5, 5) survives only
    // if the second call leaves the screen alone.
    p.m.gfx.rectangle(Gfx::kFilled, 0, 0, 9, 9);
    const int resets = p.m.mouse.resets();
    EXPECT_EQ(set_video_mode(p, "EGA"), 1);
    EXPECT_EQ(p.m.gfx.get_pixel(5, 5), 4);
    EXPECT_EQ(p.m.mouse.resets(), resets);
    ASSERT_EQ(set_video_mode(p, "VGA"), 1);
    p.m.gfx.set_colour(4);
    p.m.gfx.rectangle(Gfx::kFilled, 0, 0, 9, 9);
    EXPECT_EQ(set_video_mode(p, "?GA"), 1);  // "?GA" with VGA active
    EXPECT_EQ(p.m.gfx.get_pixel(5, 5), 4);
}

TEST(VideoModes, TextModeReleasesThePoolAndResetsTheMouse) {
    auto t = make_test_player();
    Player& p = t->player;
    ASSERT_EQ(set_video_mode(p, "VGA"), 1);
    // Measured while VGA still holds its pool pages, so the larger value after the switch shows
    // that they went back to the heap.
    const uint32_t free_before = p.m.heap.largest_free_bytes();
    ASSERT_EQ(set_video_mode(p, "TXT"), 1);
    EXPECT_EQ(p.pool.pool_pages, 0);
    EXPECT_GT(p.m.heap.largest_free_bytes(), free_before);
    EXPECT_STREQ(current_mode_name(p), "TXT");
    EXPECT_EQ(p.video.screen_max_x, 639);  // text mode leaves the sizes as they were
    // Read after the first switch, so that the difference of one belongs to the repeated call
    // alone. Graphics modes skip the reset when they are already active; text mode does not.
    const int resets = p.m.mouse.resets();
    EXPECT_EQ(set_video_mode(p, "TXT"), 1);  // already in text mode: still resets
    EXPECT_EQ(p.m.mouse.resets(), resets + 1);
    EXPECT_EQ(p.m.video.mode(), ScreenMode::Text);
}

TEST(VideoModes, DetectionByAdapterAndSetup) {
    struct Case {
        AdapterKind adapter;
        uint16_t allowed;
        const char* name;
    } cases[] = {
        {AdapterKind::Vga, 0x0E, "?GA"},      {AdapterKind::Vga, 0x0C, "EGA"},
        {AdapterKind::Vga, 0x08, "CGA"},      {AdapterKind::Ega, 0x0E, "EGA"},
        {AdapterKind::Cga, 0x0E, "CGA"},      {AdapterKind::Hercules, 0x0E, "???"},
        {AdapterKind::Hercules, 0x01, "HGC"}, {AdapterKind::None, 0x0F, "???"},
    };
    for (const Case& c : cases) {
        auto t = make_test_player(with_adapter(c.adapter));
        t->player.shell.mode_allowed = c.allowed;
        EXPECT_EQ(detect_adapter(t->player), c.name) << int(c.adapter) << " " << c.allowed;
    }
}

// An option such as -XYZ matches no mode: the detected mode is set instead.
TEST(VideoModes, UnknownOptionFallsBackToTheDetectedMode) {
    // Only the first element names std::pair. The type of the list is deduced from it, since bare
    // braces add nothing to the deduction.
    for (auto [adapter, mode] : {std::pair{AdapterKind::Vga, "VGA"},
                                 {AdapterKind::Ega, "EGA"},
                                 {AdapterKind::None, "TXT"}}) {
        auto t = make_test_player(with_adapter(adapter));
        Player& p = t->player;
        if (!set_video_mode(p, "XYZ")) set_video_mode(p, detect_adapter(p));
        EXPECT_STREQ(current_mode_name(p), mode);
    }
}

TEST(VideoModes, FailedSwitchFromTextModeReturnsZeroInTextMode) {
    auto t = make_test_player(with_adapter(AdapterKind::Ega));
    Player& p = t->player;
    EXPECT_EQ(set_video_mode(p, "VGA"), 0);
    EXPECT_STREQ(current_mode_name(p), "TXT");
    EXPECT_EQ(p.m.video.mode(), ScreenMode::Text);
    EXPECT_EQ(p.pool.pool_pages, 0);
    // The failed attempt clears the VGA bit only, so EGA can still be set below.
    EXPECT_FALSE(p.shell.mode_allowed & kModeVga);
    EXPECT_EQ(set_video_mode(p, "EGA"), 1);
}

TEST(VideoModes, FailedSwitchBringsThePreviousGraphicsModeBack) {
    auto t = make_test_player(with_adapter(AdapterKind::Ega));
    Player& p = t->player;
    ASSERT_EQ(set_video_mode(p, "EGA"), 1);
    EXPECT_EQ(set_video_mode(p, "VGA"), 0);
    EXPECT_STREQ(current_mode_name(p), "EGA");
    EXPECT_EQ(p.m.video.mode(), ScreenMode::Ega);
    // VGA would have left 479 here. Both the screen size and the mouse range have to return with
    // the old mode.
    EXPECT_EQ(p.video.screen_max_y, 349);
    EXPECT_EQ(p.m.mouse.max_y(), 349);
}

// The previous mode cannot come back either: alert 1, or alert 3 after a memory
// failure, and exit code 3. (The adapter here has lost the VGA mode it was in.)
TEST(VideoModes, NothingCanBeSetEndsWithExitCode3) {
    struct Case {
        const char* request;
        bool exhaust;
        // Compared as DOS code page bytes: 0x84 is ä and 0x81 is ü. A hex escape takes in every
        // hex digit that follows, and it ends correctly here because h, g and r are not hex
        // digits.
        const char* alert;
    } cases[] = {
        {"HGC", false, "Grafikmodus kann nicht gew\x84hlt werden"},
        {"CGA", true, "Nicht gen\x81gend Speicher f\x81r Scolarion"},
    };
    for (const Case& c : cases) {
        auto t = make_test_player(with_adapter(AdapterKind::Ega));
        Player& p = t->player;
        p.shell.mode_allowed = 0x0F;
        // Written by hand, without a switch: the player believes it is in VGA, which an EGA
        // adapter cannot bring back, so the way back fails too.
        p.video.mode_active = kModeVga;
        // CGA needs one pool page, so with no memory left the request fails for that reason and
        // not for the adapter.
        if (c.exhaust) exhaust_memory(p.m);
        EXPECT_EQ(exit_code_of([&] { set_video_mode(p, c.request); }), 3);
        EXPECT_NE(p.shell.alert_text.find(c.alert), std::string::npos) << p.shell.alert_text;
        // The player is still inspected after the exit was caught. Screen and pool must have been
        // put in order before the program ended.
        EXPECT_EQ(p.m.video.mode(), ScreenMode::Text);
        EXPECT_EQ(p.pool.pool_pages, 0);
    }
}

TEST(VideoModes, HerculesResetsTheMouseOnceWithBiosMode6) {
    auto t = make_test_player(with_adapter(AdapterKind::Hercules));
    Player& p = t->player;
    p.shell.mode_allowed = kModeHercules;
    const int resets = p.m.mouse.resets();
    ASSERT_EQ(set_video_mode(p, "HGC"), 1);
    EXPECT_EQ(p.m.mouse.resets(), resets + 1);
    EXPECT_EQ(p.m.bios.video_mode_byte(), 6);
    // BIOS mode 6 means 640 by 200, so this range cannot follow from the mode byte and has to be
    // set separately.
    EXPECT_EQ(p.m.mouse.max_x(), 719);
    EXPECT_EQ(p.m.mouse.max_y(), 347);
}

TEST(VideoModes, LeavingGraphicsGivesTheStandardPaletteBack) {
    auto t = make_test_player();
    Player& p = t->player;
    ASSERT_EQ(set_video_mode(p, "VGA"), 1);
    // Shows that the player's own palette was loaded, so that the defaults checked below are
    // really a change back.
    EXPECT_EQ(p.m.video.palette(0), p.draw.hw_palette[0]);
    leave_graphics(p);
    EXPECT_EQ(p.m.video.mode(), ScreenMode::Text);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p.m.video.palette(i), kDefaultPalette[i]);
    // After leave_graphics the name and the real screen differ; only m.video.mode() tells what is
    // displayed.
    EXPECT_STREQ(current_mode_name(p), "VGA");  // the active flags stay
}

TEST(GraphicsController, ResetPlaneAccessAndAfterCopy) {
    auto t = make_test_player();
    Player& p = t->player;
    Video& v = p.m.video;
    ASSERT_EQ(set_video_mode(p, "VGA"), 1);
    // Plane 2 becomes the mask 0x04 in the map mask and in both compare registers. Mode 0x08 is
    // read mode 1 with write mode 0; the 0x09 further down is read mode 1 with write mode 1.
    gc_plane_access(p, 2, 1);
    EXPECT_EQ(v.seq(2), 0x04);
    EXPECT_EQ(v.gc(Video::kColourCompare), 0x04);
    EXPECT_EQ(v.gc(Video::kColourDontCare), 0x04);
    EXPECT_EQ(v.gc(Video::kMode), 0x08);
    gc_plane_access(p, 0, 0);
    EXPECT_EQ(v.seq(2), 0x0F);
    EXPECT_EQ(v.gc(Video::kMode), 0x09);
    gc_after_copy(p);
    EXPECT_EQ(v.gc(Video::kColourCompare), 0);
    EXPECT_EQ(v.gc(Video::kMode), 0);
    EXPECT_EQ(v.gc(Video::kColourDontCare), 0x0F);
    // A word written to 0x3CE carries the register index in its low byte and the value in its high
    // byte: register 3 gets 0x18 and register 8 gets 0x07. This gives gc_reset something to undo
    // that the calls above did not touch.
    p.m.out16(0x3CE, 0x1803);
    p.m.out16(0x3CE, 0x0708);
    gc_reset(p);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(v.gc(i), 0);
    EXPECT_EQ(v.gc(Video::kBitMask), 0xFF);
    EXPECT_EQ(v.seq(2), 0x0F);
}

TEST(Pool, ConventionalPages) {
    auto t = make_test_player();
    Player& p = t->player;
    EXPECT_EQ(pool_reserve(p, 0), 0);
    // A request must lie between 1 and 10 pages, and page indices run from 0 to 9. Anything
    // outside yields 0 in both functions.
    EXPECT_EQ(pool_reserve(p, 11), 0);
    ASSERT_EQ(pool_reserve(p, 10), 10);
    EXPECT_NE(pool_page(p, 9), 0u);
    EXPECT_EQ(pool_page(p, 10), 0u);
    EXPECT_EQ(pool_page(p, -1), 0u);
    ASSERT_NE(p.m.memory.ram(pool_page(p, 9), kPoolPageBytes), nullptr);
    EXPECT_EQ(pool_reserve(p, 1), 1);  // keeps all ten
    EXPECT_EQ(p.pool.pool_pages, 10);
    pool_release(p);
    EXPECT_EQ(p.pool.pool_pages, 0);
    EXPECT_EQ(pool_page(p, 0), 0u);

    // A reservation that runs out of memory gives back what it took.
    ASSERT_EQ(pool_reserve(p, 2), 2);
    // Done while two pages are held, so growing to four cannot get a third page. The two old ones
    // must keep their count and their address.
    exhaust_memory(p.m);
    const uint32_t page1 = pool_page(p, 1);
    EXPECT_EQ(pool_reserve(p, 4), 0);
    EXPECT_EQ(p.pool.pool_pages, 2);
    EXPECT_EQ(pool_page(p, 1), page1);
    EXPECT_EQ(p.pool.pool_blocks[2], 0);
}

}  // namespace
}  // namespace vorlane
