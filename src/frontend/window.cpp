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
#include "frontend/scaling.h"
#include "frontend/virtual_host.h"
#include "frontend/window_audio.h"
#include "frontend/window_idle.h"
#include "frontend/window_pointer.h"
#include "frontend/window_shot.h"
#include "platform/machine.h"
#include "shell/player.h"
#endif

namespace vorlane {

void WindowHost::write_stderr(std::string_view bytes) {
    stderr_.append(bytes);
}

#if VORLANE_HAVE_SDL

namespace {

constexpr uint64_t kFrameUs = 1000000 / 60;  // at most 60 frames a second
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

    std::vector<uint8_t> frame;  // the screen as the player drew it
    std::vector<uint8_t> shown;  // with the pointer over it
    int frame_w = 0, frame_h = 0;
    uint64_t polled_generation = ~0ull;
    uint64_t presented_generation = ~0ull;
    uint64_t last_present_us = 0;
    uint64_t frames = 0;
    bool redraw = true;          // the window needs a new frame (resized, exposed)
    bool pointer_shown = false;  // what the last frame showed
    int pointer_x = -1, pointer_y = -1;
    bool host_cursor_hidden = false;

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
        uint32_t flags = SDL_WINDOW_RESIZABLE;
        if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow("vorlane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                                  size.h, flags);
        if (!window) {
            error = SDL_GetError();
            return false;
        }
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) {
            error = SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window, 320, 240);
        SDL_StartTextInput();
        start_counter = SDL_GetPerformanceCounter();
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
        bool news = pump(m);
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
        present_if_due(m, now);
        pacer.set_millisecond_clock(m.config.clock == ClockKind::Millisecond);
        IdleSleep idle = pacer.may_sleep(kind, now, news);
        if (idle != IdleSleep::No) sleep(m, now, idle == IdleSleep::UntilClockStep);
    }

    // Player time is real time since the window opened; it never runs backwards.
    void sync_clock(Machine& m) {
        uint64_t now = real_us();
        if (now > m.clock.now_us()) m.clock.set_us(now);
    }

    bool frame_dirty(Machine& m) const {
        return redraw || m.video.generation() != presented_generation ||
               m.mouse.pointer_visible() != pointer_shown ||
               (pointer_shown && (m.mouse.x() != pointer_x || m.mouse.y() != pointer_y));
    }

    // Sleeps until the next event, a frame that is due, and (when the wait reads the
    // clock) the clock's next step.
    void sleep(Machine& m, uint64_t now, bool until_clock_step) {
        uint64_t until = now + kLongestSleepUs;
        if (until_clock_step) {
            until =
                std::min(until, next_clock_step_us(now, m.config.clock == ClockKind::Millisecond));
        }
        if (frame_dirty(m)) until = std::min(until, last_present_us + kFrameUs);
        if (until <= now) return;
        int timeout_ms = int((until - now + 999) / 1000);
        SDL_WaitEventTimeout(nullptr, timeout_ms);
        sync_clock(m);
        pump(m);
        present_if_due(m, m.clock.now_us());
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
                    redraw = true;
                    break;
                case SDL_KEYDOWN:
                    input |= key_down(m, e.key.keysym, e.key.repeat != 0);
                    break;
                case SDL_TEXTINPUT:
                    input |= text_input(m, e.text.text);
                    break;
                case SDL_MOUSEMOTION:
                    move_pointer(m, e.motion.x, e.motion.y);
                    input = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    move_pointer(m, e.button.x, e.button.y);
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
        bool alt = (key.mod & KMOD_ALT) != 0;
        if (key.scancode == SDL_SCANCODE_F11 || (alt && (key.scancode == SDL_SCANCODE_RETURN ||
                                                         key.scancode == SDL_SCANCODE_KP_ENTER))) {
            if (!repeat) toggle_fullscreen();
            return false;
        }
        if (key.scancode == SDL_SCANCODE_F12 && (key.mod & KMOD_CTRL)) {
            if (!repeat) {
                std::printf("vorlane: sound %s\n", audio.toggle_muted() ? "muted" : "on");
                std::fflush(stdout);
            }
            return false;
        }
        if (key.scancode == SDL_SCANCODE_F12) {
            if (!repeat) screenshot(m);
            return false;
        }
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

    void move_pointer(Machine& m, int wx, int wy) {
        ScreenShape s = m.video.shape();  // the mode now, even before its first frame
        // Window coordinates to renderer pixels (they differ on high-density screens).
        int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
        SDL_GetWindowSize(window, &win_w, &win_h);
        SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
        if (win_w > 0 && win_h > 0) {
            wx = int(int64_t(wx) * out_w / win_w);
            wy = int(int64_t(wy) * out_h / win_h);
        }
        Point pixel = window_to_mode(wx, wy, picture_rect(s.width, s.height), s.width, s.height);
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

    void toggle_fullscreen() {
        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        redraw = true;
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
        bool ok = write_png_rgb(native, rgb, w, h) &&
                  write_png_rgb(corrected, stretch_rgb(rgb, w, h, disp.w, disp.h), disp.w, disp.h);
        if (ok) {
            if (opt.recorder) opt.recorder->screenshot(now_ms(m), native);
            std::printf("vorlane: screenshot %s (%dx%d) and %s (%dx%d)\n", native.c_str(), w, h,
                        corrected.c_str(), disp.w, disp.h);
        } else {
            std::printf("vorlane: screenshot could not be written to %s\n",
                        opt.shot_folder.c_str());
        }
        std::fflush(stdout);
    }

    void present_if_due(Machine& m, uint64_t now) {
        if (!frame_dirty(m)) return;
        if (frames > 0 && now < last_present_us + kFrameUs) return;
        present(m, now);
    }

    void present(Machine& m, uint64_t now) {
        m.video.render_rgb(frame, frame_w, frame_h);
        presented_generation = m.video.generation();
        pointer_shown = m.mouse.pointer_visible();
        pointer_x = m.mouse.x();
        pointer_y = m.mouse.y();
        redraw = false;
        last_present_us = now;
        ++frames;
        if (frame_w <= 0 || frame_h <= 0) return;

        const std::vector<uint8_t>* pixels = &frame;
        if (pointer_shown) {
            shown = frame;
            draw_pointer(shown, frame_w, frame_h, m.video.mode() == ScreenMode::Text, pointer_x,
                         pointer_y);
            pixels = &shown;
        }
        // The host's own cursor stays out of the way while the course shows its pointer.
        if (pointer_shown != host_cursor_hidden) {
            SDL_ShowCursor(pointer_shown ? SDL_DISABLE : SDL_ENABLE);
            host_cursor_hidden = pointer_shown;
        }
        if (!texture || texture_w != frame_w || texture_h != frame_h) {
            if (texture) SDL_DestroyTexture(texture);
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24,
                                        SDL_TEXTUREACCESS_STREAMING, frame_w, frame_h);
            texture_w = frame_w;
            texture_h = frame_h;
            if (!texture) return;
        }
        SDL_UpdateTexture(texture, nullptr, pixels->data(), frame_w * 3);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        Rect r = picture_rect(frame_w, frame_h);
        SDL_Rect dst{r.x, r.y, r.w, r.h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderPresent(renderer);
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
    return impl_->frames;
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
uint64_t WindowHost::frames_presented() const {
    return 0;
}

#endif

}  // namespace vorlane
