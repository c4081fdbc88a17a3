#pragma once
// The SDL2 window host: real time, the keyboard as a PC keyboard BIOS gives it, the
// mouse mapped back to mode pixels, the screen scaled to the 4:3 monitor picture.
//
// Host keys (never passed to the player, frontend/window_keys.h): fullscreen, pause,
// fast forward, a screenshot PNG (native, and aspect-corrected unless the picture is
// 4:3 already) into the shot folder, the speaker (SDL audio when a device opens) off
// and on. Each shows a short notice over the picture (frontend/window_notice.h).
// Closing the window ends the run with exit code 0, as Ctrl+S would. A time limit
// throws TimeLimitReached (frontend/virtual_host.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace vorlane {

class CourseChooser;
class InputRecorder;

struct WindowOptions {
    int scale = 0;  // start size: times 640x480; 0 picks the largest that fits the screen
    bool integer_scale = false;
    bool aspect = true;
    bool fullscreen = false;
    std::string title;  // the course's name in the window's title; empty: none yet
    std::string shot_folder = ".";
    std::optional<uint64_t> time_limit_ms;  // real time; the poll that reaches it throws
    InputRecorder* recorder = nullptr;      // --record: what the learner does, or none
};

// Whether this build has the window and a display can be reached.
bool window_available();

class WindowHost : public Host {
public:
    WindowHost(HostFiles& files, const WindowOptions& options);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window; false with a reason when it cannot be opened.
    bool open(std::string& error);

    void on_poll(Machine& m, PollKind kind) override;
    HostFiles& files() override { return files_; }
    // Kept for the run to report as one line when it ends.
    void write_stderr(std::string_view bytes) override;
    const std::string& stderr_text() const { return stderr_; }
    // On the error stream for now, as a line of its own.
    void notice(std::string_view text) override;

    // The window's title: "COURSE - vorlane", or "vorlane" for an empty course.
    void set_title(const std::string& course);

    uint64_t frames_presented() const;
    // Shows the chooser until a course is picked (true) or the user quits (false,
    // also when the window is closed). font: the text-mode font's 4096 bytes.
    bool choose_course(CourseChooser& chooser, const uint8_t* font);
    // A start that failed: the text (UTF-8) as failure_notice gives it on a dark
    // 640x480 picture, until a key, a click, the window's close or kFailureShownMs.
    static constexpr uint64_t kFailureShownMs = 10000;
    void show_failure(const std::string& text, const uint8_t* font);

private:
    void notice_in_window(const std::string& text);

    struct Impl;
    HostFiles& files_;
    std::string stderr_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vorlane
