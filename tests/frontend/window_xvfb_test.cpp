// The real window on a private X server: picture, keys, mouse, pointer, screenshot
// key and closing. Keys and the mouse come from xdotool, the window's picture from
// ImageMagick's import. Skips where any of them is missing.
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include "frontend/posix_files.h"
#include "frontend/scaling.h"
#include "frontend/window.h"
#include "frontend/xvfb.h"
#include "platform/machine.h"
#include "player/player.h"
#include "support/player_run.h"
#include "support/test_machine.h"

#if VORLANE_HAVE_SDL
#include <SDL.h>
#endif

namespace vorlane {
namespace {

struct Rgb {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * w + x) * 3]; }
};

bool read_png(const std::string& path, Rgb& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    out.w = int(image.width);
    out.h = int(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0;
}

std::string hex(const uint8_t* p) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", p[0], p[1], p[2]);
    return text;
}

class WindowXvfb : public ::testing::Test {
protected:
    void SetUp() override {
#if !VORLANE_HAVE_SDL
        GTEST_SKIP() << "this build has no window (SDL2 was not found)";
#endif
        for (const char* tool : {"xdotool", "import"}) {
            if (!have_program(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        std::string why;
        if (!xvfb_.start(why)) GTEST_SKIP() << "no X server: " << why;
    }

    // A window at scale 1 (640x480) on an emulated PC whose mouse range is the mode's.
    void open(const WindowOptions& base, ScreenMode mode) {
        WindowOptions opt = base;
        opt.scale = 1;
        opt.shot_folder = shots_.path();
        host_ = std::make_unique<WindowHost>(files_, opt);
        std::string error;
        ASSERT_TRUE(host_->open(error)) << error;
        machine_ = std::make_unique<Machine>(MachineConfig{}, *host_);
        ASSERT_TRUE(machine_->video.set_mode(mode));
        ScreenShape s = machine_->video.shape();
        mouse(7, 0, uint16_t(s.width - 1));
        mouse(8, 0, uint16_t(s.height - 1));
        poll_until([&] { return host_->frames_presented() > 0; });
        window_id_ = find_window("^vorlane$");
        ASSERT_NE(window_id_, 0u) << "window not found";
        bool ok = false;
        std::string geo =
            run_command("xdotool getwindowgeometry --shell " + std::to_string(window_id_), ok);
        std::istringstream in(geo);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("X=", 0) == 0) win_x_ = std::stoi(line.substr(2));
            if (line.rfind("Y=", 0) == 0) win_y_ = std::stoi(line.substr(2));
        }
    }

    void mouse(uint16_t ax, uint16_t cx, uint16_t dx) {
        MouseRegs r;
        r.ax = ax;
        r.cx = cx;
        r.dx = dx;
        machine_->mouse.interrupt(r);
    }

    // Polls as a waiting course does until done() or 5 s of real time have passed.
    bool poll_until(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            host_->on_poll(*machine_, PollKind::Clock);
            if (done()) return true;
        }
        return false;
    }

    // Polls for a while so that events are taken and a frame is presented.
    void settle(int ms = 150) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) host_->on_poll(*machine_, PollKind::Clock);
    }

    void xdotool(const std::string& args) {
        bool ok = false;
        run_command("xdotool " + args, ok);
        ASSERT_TRUE(ok) << "xdotool " << args;
    }

    Rgb capture() {
        settle();
        return import_window("window.png");
    }

    // The window's picture as the X server has it, without polling (safe from another
    // thread while the host holds a pause).
    Rgb import_window(const std::string& name) {
        std::string path = shots_.path() + "/" + name;
        bool ok = false;
        run_command("import -window " + std::to_string(window_id_) + " " + path, ok);
        Rgb out;
        EXPECT_TRUE(ok && read_png(path, out)) << "import failed";
        return out;
    }

    std::pair<int, int> window_size() {
        bool ok = false;
        std::string geo =
            run_command("xdotool getwindowgeometry --shell " + std::to_string(window_id_), ok);
        std::istringstream in(geo);
        int w = 0, h = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("WIDTH=", 0) == 0) w = std::stoi(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0) h = std::stoi(line.substr(7));
        }
        return {w, h};
    }

    // EGA stripes: 8-pixel columns by 2-row bands, every colour of the palette.
    void draw_bands() {
        for (int y = 0; y < 350; ++y) {
            for (int bx = 0; bx < 80; ++bx) {
                int colour = (bx + y / 2) % 16;
                for (int k = 0; k < 4; ++k) {
                    machine_->video.plane(k)[y * 80 + bx] = (colour >> k & 1) ? 0xFF : 0x00;
                }
            }
        }
        machine_->video.touch();
    }

    // Presses F12 and polls until `files` screenshots are there (or 5 s have gone);
    // their paths, sorted, and what the host said on standard output.
    std::vector<std::string> press_screenshot_key(size_t files, std::string& said) {
        settle();
        testing::internal::CaptureStdout();
        xdotool("key F12");
        std::vector<std::string> found;
        poll_until([&] {
            found.clear();
            for (const auto& e : std::filesystem::directory_iterator(shots_.path())) {
                std::string name = e.path().filename().string();
                if (name.rfind("vorlane-", 0) == 0) found.push_back(e.path().string());
            }
            return found.size() >= files;
        });
        settle();  // a second file that should not come has had its chance
        said = testing::internal::GetCapturedStdout();
        std::sort(found.begin(), found.end());  // "-4x3.png" sorts before ".png"
        return found;
    }

    std::vector<uint16_t> keys() {
        std::vector<uint16_t> words;
        uint16_t word;
        while (machine_->bios.key_waiting(word)) words.push_back(machine_->bios.read_key());
        return words;
    }

    Xvfb xvfb_;
    TempFolder shots_;
    PosixFiles files_;
    std::unique_ptr<WindowHost> host_;
    std::unique_ptr<Machine> machine_;
    unsigned long window_id_ = 0;
    int win_x_ = 0, win_y_ = 0;
};

TEST_F(WindowXvfb, PictureIsTheScreenScaled) {
    struct Case {
        const char* what;
        bool aspect, integer_scale;
    };
    const Case cases[] = {
        {"4:3", true, false},
        {"no aspect", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowOptions opt;
        opt.aspect = c.aspect;
        opt.integer_scale = c.integer_scale;
        open(opt, ScreenMode::Ega);
        draw_bands();
        Rgb shot = capture();
        ASSERT_EQ(shot.w, 640);
        ASSERT_EQ(shot.h, 480);
        Rgb screen;
        machine_->video.render_rgb(screen.pixels, screen.w, screen.h);
        Rect r = fit_picture(640, 480, 640, 350, ScaleOptions{c.aspect, c.integer_scale});
        int mismatches = 0;
        for (int bx = 0; bx < 80; bx += 3) {
            for (int band = 0; band < 175; band += 4) {
                int mx = bx * 8 + 4, my = band * 2 + 1;
                int wx = r.x + mx * r.w / 640, wy = r.y + my * r.h / 350;
                if (hex(shot.at(wx, wy)) != hex(screen.at(mx, my)) && ++mismatches < 5) {
                    ADD_FAILURE() << "mode pixel " << mx << "," << my << " at " << wx << "," << wy
                                  << ": " << hex(shot.at(wx, wy))
                                  << " != " << hex(screen.at(mx, my));
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        if (r.y > 0) {
            EXPECT_EQ(hex(shot.at(320, r.y / 2)), "000000") << "bar above";
            EXPECT_EQ(hex(shot.at(320, 479 - r.y / 2)), "000000") << "bar below";
        }
        host_.reset();
        machine_.reset();
    }
}

// The text screen's 720 columns shown in 640 window pixels: no column of a letter may
// vanish (nearest pixels dropped one of every nine, and with it the stem of a '1').
TEST_F(WindowXvfb, ShrunkTextScreenKeepsEveryColumn) {
    open(WindowOptions{}, ScreenMode::Text);
    std::vector<uint8_t> font(4096, 0);
    for (int ch = 1; ch <= 8; ++ch)
        for (int row = 0; row < 16; ++row) font[ch * 16 + row] = uint8_t(0x80 >> (ch - 1));
    machine_->video.set_text_font(font.data());
    uint8_t* text = machine_->video.mono_memory() + (machine_->video.text_base() - 0xB0000);
    for (int cell = 0; cell < 80 * 25; ++cell) {
        text[cell * 2] = uint8_t(1 + cell % 8);  // glyph column cell % 8 lit
        text[cell * 2 + 1] = 0x07;
    }
    machine_->video.touch();
    xdotool("mousemove " + std::to_string(win_x_ + 630) + " " + std::to_string(win_y_ + 470));
    Rgb shot = capture();
    Rect r = fit_picture(640, 480, 720, 400, ScaleOptions{});
    int lost = 0;
    for (int col = 0; col < 79; ++col) {
        int x0 = r.x + col * 9 * r.w / 720, x1 = r.x + (col + 1) * 9 * r.w / 720;
        int y = r.y + (5 * 16 + 8) * r.h / 400;
        bool lit = false;
        for (int x = x0; x < x1; ++x) lit = lit || shot.at(x, y)[0] > 0x30;
        if (!lit && ++lost < 4) ADD_FAILURE() << "glyph column " << col % 8 << " vanished";
    }
    EXPECT_EQ(lost, 0);
}

TEST_F(WindowXvfb, KeysArriveAsBiosWords) {
    open(WindowOptions{}, ScreenMode::Ega);
    xdotool("mousemove " + std::to_string(win_x_ + 100) + " " + std::to_string(win_y_ + 100));
    settle();
    keys();
    xdotool("key a A Return Escape F1 F10 ctrl+s Up BackSpace F12 shift+Tab");
    std::vector<uint16_t> words;
    poll_until([&] {
        for (uint16_t w : keys()) words.push_back(w);
        return words.size() >= 10;
    });
    settle();
    for (uint16_t w : keys()) words.push_back(w);
    const std::vector<uint16_t> want = {0x1E61, 0x1E41, 0x1C0D, 0x011B, 0x3B00,
                                        0x4400, 0x1F13, 0x4800, 0x0E08, 0x0F00};
    EXPECT_EQ(words, want);
}

TEST_F(WindowXvfb, GermanLayoutTypesCodePage437) {
    if (!have_program("setxkbmap")) GTEST_SKIP() << "setxkbmap is not installed";
    bool ok = false;
    run_command("setxkbmap de", ok);
    if (!ok) GTEST_SKIP() << "the German layout is not available";
    open(WindowOptions{}, ScreenMode::Ega);
    xdotool("mousemove " + std::to_string(win_x_ + 100) + " " + std::to_string(win_y_ + 100));
    settle();
    keys();
    xdotool("key adiaeresis Odiaeresis udiaeresis ssharp z ctrl+z y");
    std::vector<uint16_t> words;
    poll_until([&] {
        for (uint16_t w : keys()) words.push_back(w);
        return words.size() >= 7;
    });
    // Scan codes are where the keys sit; characters are what the layout types.
    const std::vector<uint16_t> want = {0x2884, 0x2799, 0x1A81, 0x0CE1, 0x157A, 0x151A, 0x2C79};
    EXPECT_EQ(words, want);
}

TEST_F(WindowXvfb, ScreenshotKeyWritesBothPictures) {
    open(WindowOptions{}, ScreenMode::Ega);
    draw_bands();
    xdotool("mousemove " + std::to_string(win_x_ + 100) + " " + std::to_string(win_y_ + 100));
    std::string said;
    std::vector<std::string> found = press_screenshot_key(2, said);
    ASSERT_EQ(found.size(), 2u);
    Rgb corrected, native;
    ASSERT_TRUE(read_png(found[0], corrected));
    ASSERT_TRUE(read_png(found[1], native));
    EXPECT_EQ(native.w, 640);
    EXPECT_EQ(native.h, 350);
    EXPECT_EQ(corrected.w, 640);
    EXPECT_EQ(corrected.h, 480);
    Rgb screen;
    machine_->video.render_rgb(screen.pixels, screen.w, screen.h);
    EXPECT_EQ(native.pixels, screen.pixels);
    EXPECT_EQ(hex(corrected.at(100, 479)), hex(screen.at(100, 349)));
    EXPECT_NE(said.find(found[1]), std::string::npos) << said;
    EXPECT_TRUE(keys().empty()) << "F12 is the host's, not the course's";
}

// A picture that is 4:3 already (VGA's 640x480) gives one file, not two alike.
TEST_F(WindowXvfb, ScreenshotKeyWritesOneFileWhenThePictureIs4x3) {
    open(WindowOptions{}, ScreenMode::Vga);
    xdotool("mousemove " + std::to_string(win_x_ + 100) + " " + std::to_string(win_y_ + 100));
    std::string said;
    std::vector<std::string> found = press_screenshot_key(1, said);
    Rgb shown = capture();
    for (std::string& f : found) f = std::filesystem::path(f).filename().string();
    ASSERT_EQ(found.size(), 1u) << said;
    EXPECT_EQ(found[0].find("-4x3"), std::string::npos);
    EXPECT_NE(said.find(found[0]), std::string::npos) << said;
    EXPECT_EQ(hex(shown.at(7, 7)), "FFFFFF") << "the notice's frame over the picture";
    Rgb file;
    ASSERT_TRUE(read_png(shots_.path() + "/" + found[0], file));
    EXPECT_EQ(hex(file.at(7, 7)), "000000") << "the notice is not in the screenshot";
}

// What the player tells the person (a save that failed) shows over the picture for
// a while, and goes to the error stream.
TEST_F(WindowXvfb, PlayersNoticeShowsOverThePicture) {
    open(WindowOptions{}, ScreenMode::Vga);
    xdotool("mousemove " + std::to_string(win_x_ + 300) + " " + std::to_string(win_y_ + 300));
    EXPECT_EQ(hex(capture().at(7, 7)), "000000");
    testing::internal::CaptureStderr();
    static_cast<Host&>(*host_).notice("KURS.VRC not saved: disk full");
    EXPECT_EQ(hex(capture().at(7, 7)), "FFFFFF") << "no notice over the picture";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vorlane: KURS.VRC not saved: disk full\n");
}

// Pause stops the player's clock until pressed again, and says so over the picture,
// never in video memory; every other part of the picture stays as it was.
TEST_F(WindowXvfb, PauseKeyHoldsTheClockAndShowsANotice) {
    open(WindowOptions{}, ScreenMode::Vga);
    draw_bands();
    xdotool("mousemove " + std::to_string(win_x_ + 300) + " " + std::to_string(win_y_ + 300));
    Rgb before = capture();
    Rgb video_before;
    machine_->video.render_rgb(video_before.pixels, video_before.w, video_before.h);
    keys();

    // While the host holds the pause inside its poll, another thread looks at the
    // window, types a key the course must not get, and ends the pause.
    constexpr int kHeldMs = 600;
    Rgb during;
    std::thread helper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(kHeldMs / 2));
        during = import_window("paused.png");
        bool ok = false;
        run_command("xdotool key a", ok);
        std::this_thread::sleep_for(std::chrono::milliseconds(kHeldMs / 2));
        run_command("xdotool key Pause", ok);
    });
    host_->on_poll(*machine_, PollKind::Clock);  // the clock is up to date
    uint64_t player_before = machine_->clock.now_us();
    auto real_before = std::chrono::steady_clock::now();
    xdotool("key Pause");
    settle(kHeldMs * 2);
    helper.join();
    settle();
    uint64_t player_us = machine_->clock.now_us() - player_before;
    auto real_us = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now() - real_before)
                       .count();
    EXPECT_LE(player_us + kHeldMs / 2 * 1000, uint64_t(real_us)) << "the clock ran on while paused";
    EXPECT_TRUE(keys().empty()) << "a key typed during the pause reached the course";

    ASSERT_EQ(during.w, before.w);
    int notice_pixels = 0, elsewhere = 0;
    for (int y = 0; y < during.h; ++y) {
        for (int x = 0; x < during.w; ++x) {
            bool differs = hex(during.at(x, y)) != hex(before.at(x, y));
            bool in_notice_corner = x < 400 && y < 40;
            if (differs) ++(in_notice_corner ? notice_pixels : elsewhere);
        }
    }
    EXPECT_GT(notice_pixels, 100) << "no notice over the picture";
    EXPECT_EQ(elsewhere, 0) << "the pause changed the picture outside its notice";
    Rgb video_after;
    machine_->video.render_rgb(video_after.pixels, video_after.w, video_after.h);
    EXPECT_EQ(video_after.pixels, video_before.pixels) << "the notice went into video memory";
}

// While Alt+F12 is held, the player's clock runs several times as fast as real time.
TEST_F(WindowXvfb, FastForwardWhileHeld) {
    open(WindowOptions{}, ScreenMode::Vga);
    xdotool("mousemove " + std::to_string(win_x_ + 300) + " " + std::to_string(win_y_ + 300));
    settle();
    // Player time against real time over half a second of polls; the clock may lag
    // one sleep (at most 100 ms) behind at either end.
    auto ratio = [&] {
        host_->on_poll(*machine_, PollKind::Clock);
        uint64_t player_before = machine_->clock.now_us();
        auto real_before = std::chrono::steady_clock::now();
        settle(500);
        uint64_t player_us = machine_->clock.now_us() - player_before;
        auto real_us = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - real_before)
                           .count();
        return double(player_us) / double(real_us);
    };
    xdotool("keydown alt+F12");
    settle();
    EXPECT_GE(ratio(), 2.0) << "not faster than real time";
    EXPECT_EQ(hex(capture().at(7, 7)), "FFFFFF") << "no notice while held";
    xdotool("keyup alt+F12");
    settle();
    EXPECT_EQ(hex(capture().at(7, 7)), "000000") << "the notice goes with the key";
    EXPECT_LE(ratio(), 1.5) << "still fast after the key was let go";
}

// Without a window manager SDL keeps the desktop's size after fullscreen and draws
// for it; F11 back puts the window's own size back, and the whole picture with it.
TEST_F(WindowXvfb, LeavingFullscreenRestoresTheWindowSize) {
    open(WindowOptions{}, ScreenMode::Vga);  // square pixels: window pixel = mode pixel
    draw_bands();
    xdotool("mousemove " + std::to_string(win_x_ + 300) + " " + std::to_string(win_y_ + 300));
    Rgb before = capture();
    xdotool("key F11");
    settle(300);
    xdotool("key F11");
    Rgb after = capture();
    EXPECT_EQ(window_size(), std::make_pair(640, 480));
    ASSERT_EQ(after.w, before.w);
    EXPECT_TRUE(after.pixels == before.pixels) << "the picture no longer fits the window";
}

TEST_F(WindowXvfb, MouseMapsBackToModePixels) {
    open(WindowOptions{}, ScreenMode::Ega);  // 640x350 shown as 640x480
    Rect r = fit_picture(640, 480, 640, 350, ScaleOptions{});
    const int points[][2] = {{0, 0}, {320, 240}, {639, 479}, {17, 401}};
    for (const auto& p : points) {
        xdotool("mousemove " + std::to_string(win_x_ + p[0]) + " " + std::to_string(win_y_ + p[1]));
        Point want = window_to_mode(p[0], p[1], r, 640, 350);
        EXPECT_TRUE(poll_until([&] {
            return machine_->mouse.x() == want.x && machine_->mouse.y() == want.y;
        })) << p[0]
            << "," << p[1] << " gave " << machine_->mouse.x() << "," << machine_->mouse.y()
            << ", want " << want.x << "," << want.y;
    }
    xdotool("mousedown 1");
    EXPECT_TRUE(poll_until([&] { return machine_->mouse.buttons() == 1; })) << "left down";
    xdotool("mouseup 1");
    EXPECT_TRUE(poll_until([&] { return machine_->mouse.buttons() == 0; })) << "left up";
    xdotool("mousedown 3");
    EXPECT_TRUE(poll_until([&] { return machine_->mouse.buttons() == 2; })) << "right down";
    xdotool("mouseup 3");
    xdotool("mousedown 2");
    EXPECT_TRUE(poll_until([&] { return machine_->mouse.buttons() == 4; })) << "middle down";
    xdotool("mouseup 2");
}

// A click whose press and release reach the window between two status reads (as
// xdotool sends them, and a touchpad tap) shows the button down once and is counted.
TEST_F(WindowXvfb, ShortClickIsSeenAndCounted) {
    open(WindowOptions{}, ScreenMode::Vga);
    xdotool("mousemove " + std::to_string(win_x_ + 200) + " " + std::to_string(win_y_ + 100));
    settle();
    xdotool("click 1");
    std::vector<uint16_t> reads;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end && machine_->mouse.releases(0) == 0) {
        MouseRegs r;
        r.ax = 3;
        machine_->mouse.interrupt(r);  // polls the window, as the course's status read does
        reads.push_back(r.bx);
    }
    MouseRegs r;
    r.ax = 3;
    machine_->mouse.interrupt(r);
    reads.push_back(r.bx);
    EXPECT_NE(std::find(reads.begin(), reads.end(), 1), reads.end()) << "the press was never seen";
    EXPECT_EQ(reads.back(), 0) << "the button is up after the click";
    EXPECT_EQ(machine_->mouse.presses(0), 1);
    EXPECT_EQ(machine_->mouse.releases(0), 1);
}

TEST_F(WindowXvfb, PointerIsAnOverlayWhileShown) {
    open(WindowOptions{}, ScreenMode::Vga);  // square pixels: window pixel = mode pixel
    machine_->video.plane(0)[0] = 0;         // an all-black screen
    machine_->video.touch();
    xdotool("mousemove " + std::to_string(win_x_ + 200) + " " + std::to_string(win_y_ + 100));
    poll_until([&] { return machine_->mouse.x() == 200 && machine_->mouse.y() == 100; });
    Rgb before;
    machine_->video.render_rgb(before.pixels, before.w, before.h);

    Rgb hidden = capture();
    EXPECT_EQ(hex(hidden.at(202, 104)), "000000") << "no pointer before the course shows it";
    mouse(1, 0, 0);  // show
    Rgb shown = capture();
    EXPECT_EQ(hex(shown.at(202, 104)), "FFFFFF") << "inside of the arrow";
    EXPECT_EQ(hex(shown.at(190, 104)), "000000");
    Rgb after;
    machine_->video.render_rgb(after.pixels, after.w, after.h);
    EXPECT_EQ(after.pixels, before.pixels) << "the pointer never goes into video memory";
    mouse(2, 0, 0);  // hide
    EXPECT_EQ(hex(capture().at(202, 104)), "000000") << "hidden again";
}

#if VORLANE_HAVE_SDL
TEST_F(WindowXvfb, ClosingEndsTheRunWithExitZero) {
    open(WindowOptions{}, ScreenMode::Vga);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = 1;
    SDL_PushEvent(&e);
    EXPECT_EQ(exit_code_of([&] { host_->on_poll(*machine_, PollKind::Keyboard); }), 0)
        << "the run went on";
}
#endif

}  // namespace
}  // namespace vorlane
