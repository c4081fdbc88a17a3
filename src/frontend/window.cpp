#include "frontend/window.h"

#include <cstdio>

#if VORLANE_HAVE_SDL
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "frontend/input_recorder.h"
#include "frontend/key_map.h"
#include "frontend/live_screen.h"
#include "frontend/scaling.h"
#include "frontend/virtual_host.h"
#include "frontend/window_audio.h"
#include "frontend/window_chooser.h"
#include "frontend/window_clock.h"
#include "frontend/window_idle.h"
#include "frontend/window_keys.h"
#include "frontend/window_notice.h"
#include "frontend/window_pointer.h"
#include "frontend/screenshot.h"
#include "frontend/window_shot.h"
#include "platform/machine.h"
#include "player/player.h"
#endif

namespace vorlane {

// What the player tells the person (a failed save) goes to the error stream, and in
// the window over the picture too.
void WindowHost::notice(std::string_view text) {
    std::fprintf(stderr, "vorlane: %.*s\n", int(text.size()), text.data());
    notice_in_window(std::string(text));
}

void WindowHost::write_stderr(std::string_view bytes) {
    stderr_.append(bytes);
}

#if VORLANE_HAVE_SDL

namespace {

constexpr uint64_t kLongestSleepUs = 100000;
constexpr int kBaseW = 640, kBaseH = 480;  // the monitor picture at scale 1

bool init_video(std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL falls back to drivers that show nothing; only a user who names one gets it.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((!asked || !*asked) && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "SDL has only its " + driver + " video driver, which shows nothing";
        return false;
    }
    return true;
}

KeyMods key_mods(uint16_t mod) {
    KeyMods k;
    k.shift = (mod & KMOD_SHIFT) != 0;
    k.ctrl = (mod & KMOD_CTRL) != 0;
    k.alt = (mod & KMOD_LALT) != 0;
    k.num_lock = (mod & KMOD_NUM) != 0;
    return k;
}

// "KURS.VRC - vorlane": two players side by side tell their courses apart.
std::string window_title(const std::string& course) {
    return course.empty() ? "vorlane" : course + " - vorlane";
}

std::string local_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

}  // namespace

bool window_available() {
    std::string error;
    return init_video(error);
}

struct WindowHost::Impl {
    WindowOptions opt;
    ScaleOptions scale_opt;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texture_w = 0, texture_h = 0;
    uint64_t start_counter = 0;

    LiveScreen screen;  // frames: when one is due, the pointer and notices over the screen
    uint64_t polled_generation = ~0ull;
    bool host_cursor_hidden = false;
    std::vector<std::string> notice_shown;  // what the last frame showed

    WindowClock clock;
    Notices notices;
    bool paused = false;
    int windowed_w = 0, windowed_h = 0;  // the size to come back to from fullscreen
    uint64_t repaint_until_us = 0;       // frames go on until then (see enter_fullscreen)

    uint8_t last_scan = 0;       // scan code of the key whose text comes next
    bool pointer_moved = false;  // since the course last polled the mouse
    IdlePacer pacer;
    WindowAudio audio;  // silent where no device opens

    ~Impl() {
        audio.close();  // before the video, so that SDL can let go of all it set up
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    uint64_t real_us() const {
        uint64_t ticks = SDL_GetPerformanceCounter() - start_counter;
        uint64_t freq = SDL_GetPerformanceFrequency();
        return ticks / freq * 1000000 + ticks % freq * 1000000 / freq;
    }

    bool open(std::string& error) {
        if (!init_video(error)) return false;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        int scale = opt.scale;
        if (scale <= 0) {
            // The largest whole scale whose window fits nine tenths of the desktop.
            SDL_DisplayMode dm;
            scale = 1;
            if (SDL_GetDesktopDisplayMode(0, &dm) == 0) {
                while (scale < 8) {
                    Size next = window_size_for(kBaseW, kBaseH, scale + 1, scale_opt);
                    if (next.w * 10 > dm.w * 9 || next.h * 10 > dm.h * 9) break;
                    ++scale;
                }
            }
        }
        Size size = window_size_for(kBaseW, kBaseH, scale, scale_opt);
        // Fullscreen from the start: the window begins as large as the screen (see
        // enter_fullscreen), and F11 gives it its own size.
        SDL_Rect at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h};
        if (opt.fullscreen && SDL_GetDisplayBounds(0, &at) != 0)
            at = SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h};
        window = SDL_CreateWindow(window_title(opt.title).c_str(), at.x, at.y, at.w, at.h,
                                  SDL_WINDOW_RESIZABLE);
        if (!window) {
            error = SDL_GetError();
            return false;
        }
        if (opt.fullscreen) {
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            windowed_w = size.w;
            windowed_h = size.h;
        }
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) {
            error = SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window, 320, 240);
        SDL_StartTextInput();
        start_counter = SDL_GetPerformanceCounter();
        if (opt.fullscreen) repaint_while_settling();
        std::string no_sound;
        audio.open(start_counter, no_sound);  // without a device the window plays silently
        return true;
    }

    void poll(Machine& m, PollKind kind) {
        sync_clock(m);
        audio.feed(m.speaker);
        if (opt.time_limit_ms && m.clock.now_us() >= *opt.time_limit_ms * 1000) {
            throw TimeLimitReached{m.clock.now_us()};
        }
        bool news = take_events(m);
        // The pointer as the course sees it, once the learner moved it.
        if (opt.recorder && kind == PollKind::Mouse && pointer_moved) {
            opt.recorder->pointer(now_ms(m), m.mouse.x(), m.mouse.y());
            pointer_moved = false;
        }
        uint64_t generation = m.video.generation();
        if (generation != polled_generation) {
            polled_generation = generation;
            news = true;
        }
        uint64_t now = m.clock.now_us();
        present_if_due(m);
        pacer.set_millisecond_clock(m.config.clock == ClockKind::Millisecond);
        IdleSleep idle = pacer.may_sleep(kind, now, news);
        if (idle != IdleSleep::No) sleep(m, now, idle == IdleSleep::UntilClockStep);
    }

    // Player time is real time since the window opened, less the pauses, more while
    // fast forward is held; it never runs backwards.
    void sync_clock(Machine& m) {
        uint64_t now = clock.player_us(real_us());
        audio.set_offset_us(clock.offset_us());
        if (now > m.clock.now_us()) m.clock.set_us(now);
    }

    // Events in; while paused, the run stays here until the pause ends.
    bool take_events(Machine& m) {
        bool input = pump(m);
        if (!paused) return input;
        while (paused) {
            present_if_due(m);
            SDL_WaitEventTimeout(nullptr, int(kLongestSleepUs / 1000));
            pump(m);
        }
        sync_clock(m);
        return true;
    }

    void set_speed(int times) {
        clock.set_speed(real_us(), times);
        audio.set_held(times != 1);  // no sound while paused or hurried
        if (times == 0) {
            notices.hold("Paused (Pause or Alt+F11 goes on)");
        } else if (times > 1) {
            notices.hold("Fast forward x" + std::to_string(times));
        } else {
            notices.hold("");
        }
        screen.invalidate();
    }

    bool frame_dirty(Machine& m) const {
        return screen.dirty(m, notices.lines(real_us()) != notice_shown) ||
               real_us() < repaint_until_us;
    }

    // The X server moves and sizes the window some time after it was asked to, and a
    // frame drawn before that is shown shifted or cut: frames go on for a moment.
    void repaint_while_settling() {
        repaint_until_us = real_us() + 500000;
    }

    // Sleeps until the next event, a frame that is due, and (when the wait reads the
    // clock) the clock's next step.
    void sleep(Machine& m, uint64_t now, bool until_clock_step) {
        uint64_t until = now + kLongestSleepUs;
        if (until_clock_step) {
            until =
                std::min(until, next_clock_step_us(now, m.config.clock == ClockKind::Millisecond));
        }
        int speed = std::max(clock.speed(), 1);
        uint64_t real_wait = (until - std::min(until, now)) / uint64_t(speed);
        if (frame_dirty(m)) {
            uint64_t real = real_us(), due = screen.next_frame_us();
            real_wait = std::min(real_wait, due > real ? due - real : 0);
        }
        if (real_wait == 0) return;
        int timeout_ms = int((real_wait + 999) / 1000);
        SDL_WaitEventTimeout(nullptr, timeout_ms);
        sync_clock(m);
        take_events(m);
        present_if_due(m);
    }

    // Events into the BIOS keyboard buffer and the mouse driver; true when input came.
    bool pump(Machine& m) {
        bool input = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    close_window();
                    throw PlayerExit{0};
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                        close_window();
                        throw PlayerExit{0};
                    }
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && clock.speed() > 1)
                        set_speed(1);  // the key's release goes elsewhere
                    screen.invalidate();
                    break;
                case SDL_KEYDOWN:
                    input |= key_down(m, e.key.keysym, e.key.repeat != 0);
                    break;
                case SDL_KEYUP:
                    if (e.key.keysym.scancode == SDL_SCANCODE_F12 && clock.speed() > 1)
                        set_speed(1);
                    break;
                case SDL_TEXTINPUT:
                    if (!paused) input |= text_input(m, e.text.text);
                    break;
                case SDL_MOUSEMOTION:
                    move_pointer(m, e.motion.x, e.motion.y);
                    input = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    move_pointer(m, e.button.x, e.button.y);
                    // A button released during the pause is released for the course too.
                    if (!paused || e.type == SDL_MOUSEBUTTONUP)
                        press_button(m, e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
                    input = true;
                    break;
                default:
                    break;
            }
        }
        return input;
    }

    void close_window() {
        if (window) SDL_HideWindow(window);
    }

    bool key_down(Machine& m, const SDL_Keysym& key, bool repeat) {
        HostKey host =
            host_key_for(key.scancode, (key.mod & KMOD_CTRL) != 0, (key.mod & KMOD_ALT) != 0);
        if (host != HostKey::None) {
            if (!repeat) host_key(m, host);
            return false;
        }
        if (paused) return false;  // the course gets no keys while it stands still
        last_scan = pc_scan_code(key.scancode);
        std::optional<uint16_t> word = key_word_for_press(key.sym, key.scancode, key_mods(key.mod));
        if (!word) return false;
        // A full buffer drops the key, as the BIOS does.
        if (m.bios.push_key(*word) && opt.recorder) opt.recorder->key(now_ms(m), *word);
        return true;
    }

    bool text_input(Machine& m, const char* text) {
        // With Ctrl or the left Alt held the key press itself gave the key word.
        KeyMods mods = key_mods(uint16_t(SDL_GetModState()));
        if (mods.ctrl || mods.alt) return false;
        std::vector<uint16_t> words;
        key_words_for_text(text, last_scan, words);
        for (uint16_t word : words)
            if (m.bios.push_key(word) && opt.recorder) opt.recorder->key(now_ms(m), word);
        return !words.empty();
    }

    Rect picture_rect(int w, int h) const {
        int out_w = 0, out_h = 0;
        SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
        return fit_picture(out_w, out_h, w, h, scale_opt);
    }

    // A point of the window as a pixel of a w x h picture shown in it.
    Point window_to_picture(int wx, int wy, int w, int h) const {
        // Window coordinates to renderer pixels (they differ on high-density screens).
        int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
        SDL_GetWindowSize(window, &win_w, &win_h);
        SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
        if (win_w > 0 && win_h > 0) {
            wx = int(int64_t(wx) * out_w / win_w);
            wy = int(int64_t(wy) * out_h / win_h);
        }
        return window_to_mode(wx, wy, picture_rect(w, h), w, h);
    }

    void move_pointer(Machine& m, int wx, int wy) {
        ScreenShape s = m.video.shape();  // the mode now, even before its first frame
        Point pixel = window_to_picture(wx, wy, s.width, s.height);
        Point at = driver_position(m.video.mode() == ScreenMode::Text, pixel);
        m.mouse.host_move(at.x, at.y);
        pointer_moved = true;
    }

    static uint64_t now_ms(const Machine& m) { return m.clock.now_us() / 1000; }

    void press_button(Machine& m, uint8_t sdl_button, bool down) {
        int button;
        switch (sdl_button) {
            case SDL_BUTTON_LEFT:
                button = 0;
                break;
            case SDL_BUTTON_RIGHT:
                button = 1;
                break;
            case SDL_BUTTON_MIDDLE:
                button = 2;
                break;
            default:
                return;
        }
        m.mouse.host_button(button, down);
        if (opt.recorder) opt.recorder->button(now_ms(m), button, down, m.mouse.x(), m.mouse.y());
    }

    void host_key(Machine& m, HostKey key) {
        switch (key) {
            case HostKey::Fullscreen:
                toggle_fullscreen();
                break;
            case HostKey::Pause:
                paused = !paused;
                set_speed(paused ? 0 : 1);
                break;
            case HostKey::FastForward:
                if (!paused) set_speed(WindowClock::kFastForward);
                break;
            case HostKey::Screenshot:
                screenshot(m);
                break;
            case HostKey::SoundToggle:
                if (audio.toggle_muted()) {
                    tell("Sound off", "sound muted");
                } else {
                    tell("Sound on", "sound on");
                }
                break;
            case HostKey::None:
                break;
        }
    }

    // A passing notice in the window, and a line on standard output (by default the
    // same).
    void tell(const std::string& text, const std::string& line = std::string()) {
        notices.show(text, real_us());
        std::printf("vorlane: %s\n", (line.empty() ? text : line).c_str());
        std::fflush(stdout);
    }

    // Without a window manager (a bare X server, a kiosk) nobody makes the window the
    // screen's size for fullscreen, yet SDL takes it to be and draws for the screen,
    // so the window would show only a corner of the picture. The window is therefore
    // moved and sized to cover the screen first; on the way back its own size is put
    // back.
    void enter_fullscreen() {
        SDL_GetWindowSize(window, &windowed_w, &windowed_h);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) == 0) {
            SDL_SetWindowPosition(window, bounds.x, bounds.y);
            SDL_SetWindowSize(window, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    void toggle_fullscreen() {
        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (!full) {
            enter_fullscreen();
        } else {
            SDL_SetWindowFullscreen(window, 0);
            if (windowed_w > 0 && windowed_h > 0) {
                SDL_SetWindowSize(window, windowed_w, windowed_h);
                SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            }
        }
        screen.invalidate();
        repaint_while_settling();
    }

    void screenshot(Machine& m) {
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        m.video.render_rgb(rgb, w, h);
        Size disp = display_size(w, h, ScaleOptions{true, false});
        std::string base = free_shot_base(opt.shot_folder, local_stamp(), [](const std::string& p) {
            std::error_code ec;
            return std::filesystem::exists(p, ec);
        });
        std::string native = base + ".png", corrected = base + "-4x3.png";
        // A picture that is 4:3 already needs no second, stretched file.
        bool square = disp.w == w && disp.h == h;
        std::string why;
        bool ok = save_screenshot(m, native, &why) &&
                  (square || write_png(corrected, stretch_rgb(rgb, w, h, disp.w, disp.h), disp.w,
                                       disp.h, &why));
        auto sized = [](const std::string& path, int pw, int ph) {
            return path + " (" + std::to_string(pw) + "x" + std::to_string(ph) + ")";
        };
        std::string name = std::filesystem::path(native).filename().string();
        if (ok && opt.recorder) opt.recorder->screenshot(now_ms(m), native);
        if (!ok) {
            tell("Screenshot failed",
                 "screenshot could not be written to " + opt.shot_folder + ": " + why);
        } else if (square) {
            tell("Screenshot " + name, "screenshot " + sized(native, w, h));
        } else {
            tell("Screenshot " + name,
                 "screenshot " + sized(native, w, h) + " and " + sized(corrected, disp.w, disp.h));
        }
    }

    // The chooser's own event loop, before any course runs. The player's clock stands
    // still meanwhile, so that the course starts at time 0 and a time limit counts
    // the course alone.
    bool choose(CourseChooser& chooser, const uint8_t* font) {
        clock.set_speed(real_us(), 0);
        bool picked = choose_loop(chooser, font);
        clock.set_speed(real_us(), 1);
        return picked;
    }

    bool choose_loop(CourseChooser& chooser, const uint8_t* font) {
        std::vector<uint8_t> picture;
        constexpr int w = CourseChooser::kWidth, h = CourseChooser::kHeight;
        auto to_picture = [&](int wx, int wy) { return window_to_picture(wx, wy, w, h); };
        static constexpr std::pair<SDL_Keycode, ChooserKey> kKeys[] = {
            {SDLK_UP, ChooserKey::Up},         {SDLK_DOWN, ChooserKey::Down},
            {SDLK_PAGEUP, ChooserKey::PageUp}, {SDLK_PAGEDOWN, ChooserKey::PageDown},
            {SDLK_HOME, ChooserKey::Home},     {SDLK_END, ChooserKey::End},
            {SDLK_RETURN, ChooserKey::Enter},  {SDLK_KP_ENTER, ChooserKey::Enter},
            {SDLK_ESCAPE, ChooserKey::Escape},
        };
        for (bool dirty = true;;) {
            if (dirty) {
                chooser.draw(picture, font);
                show_picture(picture, w, h);
                dirty = false;
            }
            SDL_Event e;
            if (!SDL_WaitEventTimeout(&e, int(kLongestSleepUs / 1000))) continue;
            CourseChooser::Outcome outcome = CourseChooser::Outcome::Open;
            switch (e.type) {
                case SDL_QUIT:
                    return false;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
                    break;
                case SDL_KEYDOWN: {
                    bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                    if (host_key_for(e.key.keysym.scancode, false, alt) == HostKey::Fullscreen) {
                        if (!e.key.repeat) toggle_fullscreen();
                        break;
                    }
                    for (const auto& [code, key] : kKeys)
                        if (e.key.keysym.sym == code) outcome = chooser.key(key);
                    break;
                }
                case SDL_MOUSEMOTION: {
                    Point p = to_picture(e.motion.x, e.motion.y);
                    chooser.hover(p.x, p.y);
                    break;
                }
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        Point p = to_picture(e.button.x, e.button.y);
                        outcome = chooser.click(p.x, p.y);
                    }
                    break;
                case SDL_MOUSEWHEEL:
                    chooser.wheel(-e.wheel.y * 3);
                    break;
                default:
                    break;
            }
            if (outcome == CourseChooser::Outcome::Picked) return true;
            if (outcome == CourseChooser::Outcome::Quit) return false;
            dirty = true;
        }
    }

    void show_failure(const std::vector<std::string>& lines, const uint8_t* font) {
        constexpr int w = 640, h = 480;
        std::vector<uint8_t> picture(size_t(w) * h * 3, 0);
        draw_notice(picture, w, h, lines, font);
        // Keys pressed before the reason was there do not close it unread.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
        const uint64_t end = real_us() + kFailureShownMs * 1000;
        for (bool shown = false;;) {
            if (!shown) show_picture(picture, w, h);
            shown = true;
            const uint64_t now = real_us();
            if (now >= end) return;
            const uint64_t wait_ms = std::min<uint64_t>((end - now) / 1000 + 1, 100);
            SDL_Event e;
            if (!SDL_WaitEventTimeout(&e, int(wait_ms))) continue;
            switch (e.type) {
                case SDL_QUIT:
                case SDL_MOUSEBUTTONUP:
                    return;
                case SDL_KEYDOWN:
                    if (!e.key.repeat) return;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) return;
                    shown = false;  // shown, resized, uncovered: drawn again
                    break;
                default:
                    break;
            }
        }
    }

    // An RGB picture shown fitted into the window.
    void show_picture(const std::vector<uint8_t>& pixels, int w, int h) {
        if (!texture || texture_w != w || texture_h != h) {
            if (texture) SDL_DestroyTexture(texture);
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24,
                                        SDL_TEXTUREACCESS_STREAMING, w, h);
            texture_w = w;
            texture_h = h;
            if (!texture) return;
        }
        SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 3);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        Rect r = picture_rect(w, h);
        // Shrunk, nearest pixels would drop whole columns (the text screen's 720 in a
        // 640 window loses the stems of thin letters); blending keeps every line.
        bool shrunk = r.w < w || r.h < h;
        SDL_SetTextureScaleMode(texture, shrunk ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_Rect dst{r.x, r.y, r.w, r.h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderPresent(renderer);
    }

    // Frames follow real time, at most 60 a second, whatever the player's clock does.
    void present_if_due(Machine& m) {
        if (!frame_dirty(m)) return;
        uint64_t now = real_us();
        if (screen.frames() > 0 && now < screen.next_frame_us()) return;
        present(m, now);
    }

    void present(Machine& m, uint64_t now) {
        notice_shown = notices.lines(now);
        LiveScreen::Overlay overlay;
        if (!notice_shown.empty()) {
            overlay = [&](std::vector<uint8_t>& rgb, int w, int h) {
                draw_notice(rgb, w, h, notice_shown, m.video.text_font());
            };
        }
        screen.render(m, now, overlay);
        if (screen.width() <= 0 || screen.height() <= 0) return;
        // The host's own cursor stays out of the way while the course shows its pointer.
        if (screen.pointer_shown() != host_cursor_hidden) {
            SDL_ShowCursor(screen.pointer_shown() ? SDL_DISABLE : SDL_ENABLE);
            host_cursor_hidden = screen.pointer_shown();
        }
        show_picture(screen.pixels(), screen.width(), screen.height());
    }
};

WindowHost::WindowHost(HostFiles& files, const WindowOptions& options)
    : files_(files), impl_(std::make_unique<Impl>()) {
    impl_->opt = options;
    impl_->scale_opt = ScaleOptions{options.aspect, options.integer_scale};
}

WindowHost::~WindowHost() = default;

bool WindowHost::open(std::string& error) {
    return impl_->open(error);
}

void WindowHost::on_poll(Machine& m, PollKind kind) {
    impl_->poll(m, kind);
}

uint64_t WindowHost::frames_presented() const {
    return impl_->screen.frames();
}

void WindowHost::set_title(const std::string& course) {
    if (!impl_->window) return;
    SDL_SetWindowTitle(impl_->window, window_title(course).c_str());
}

void WindowHost::notice_in_window(const std::string& text) {
    impl_->notices.show(text, impl_->real_us());
}

bool WindowHost::choose_course(CourseChooser& chooser, const uint8_t* font) {
    return impl_->choose(chooser, font);
}

void WindowHost::show_failure(const std::string& text, const uint8_t* font) {
    impl_->show_failure(failure_notice(text, kFailureShownMs / 1000), font);
}

#else  // no SDL: the window cannot be opened

struct WindowHost::Impl {};

bool window_available() {
    return false;
}

WindowHost::WindowHost(HostFiles& files, const WindowOptions&) : files_(files) {}
WindowHost::~WindowHost() = default;

bool WindowHost::open(std::string& error) {
    error = "this build has no window (SDL2 was not found)";
    return false;
}

void WindowHost::on_poll(Machine&, PollKind) {}
void WindowHost::set_title(const std::string&) {}
uint64_t WindowHost::frames_presented() const {
    return 0;
}
void WindowHost::notice_in_window(const std::string&) {}
bool WindowHost::choose_course(CourseChooser&, const uint8_t*) {
    return false;
}
void WindowHost::show_failure(const std::string&, const uint8_t*) {}

#endif

}  // namespace vorlane
