#include "frontend/window_run.h"

#include <limits.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "frontend/course_list.h"
#include "frontend/headless.h"
#include "frontend/input_recorder.h"
#include "frontend/output_file.h"
#include "frontend/output_paths.h"
#include "frontend/player_errors.h"
#include "frontend/posix_files.h"
#include "frontend/shelf_paths.h"
#include "frontend/run_watch.h"
#include "frontend/runner.h"
#include "frontend/screenshot.h"
#include "frontend/text_font.h"
#include "frontend/virtual_host.h"
#include "frontend/window.h"
#include "frontend/window_chooser.h"
#include "platform/machine.h"

namespace vorlane {

namespace {

void say(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Without a display SDL would fall back to a driver that shows nothing (offscreen,
// dummy) and the course would run unseen; a driver the user named is taken as asked.
bool display_reachable(std::string& error) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x && *x) || (wayland && *wayland)) return true;
    error =
        "vorlane: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): --headless runs "
        "without a window";
    return false;
}

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string drive_folder(const RunPlan& plan, char drive) {
    for (const Mount& m : plan.mounts)
        if (m.drive == drive) return m.folder;
    return std::string();
}

// Without a course the window offers one: false when the user quits instead.
bool choose_course(WindowHost& host, const HostOptions& options, const std::string& recent_list,
                   RunPlan& plan, std::string& error, HostFiles& files) {
    std::string folder = drive_folder(plan, 'C');
    CourseChooser chooser(chooser_entries(folder, read_recent(recent_list), files), folder);
    std::array<uint8_t, 4096> font{};
    read_text_font(drive_folder(plan, 'Z'), font);  // blank letters without it
    if (!host.choose_course(chooser, font.data()) || !chooser.picked()) return false;
    HostOptions picked = options;
    picked.player_args.push_back(chooser.picked()->path);
    return plan_run(picked, plan, error, &files);
}

// The course's file in its folder (KURS.VRC for "kurs"), empty when there is none.
std::string course_file(const RunPlan& plan, HostFiles& files) {
    if (plan.course_arg == 0) return "";
    return course_file_in(drive_folder(plan, 'C'),
                          plan.course.substr(plan.course.find_last_of('/') + 1), files);
}

// What the window's title names: the course's file, else the name it was given as.
std::string course_title(const RunPlan& plan, HostFiles& files) {
    const std::string file = course_file(plan, files);
    return !file.empty() || plan.course_arg == 0
               ? file
               : plan.course.substr(plan.course.find_last_of('/') + 1);
}

// The course's host file into the recent list, when it is one.
void remember_course(const RunPlan& plan, const std::string& recent_list, HostFiles& files) {
    std::string folder = drive_folder(plan, 'C');
    std::string file = course_file(plan, files);
    char real[PATH_MAX];
    if (file.empty() || !::realpath((folder + "/" + file).c_str(), real)) return;
    remember_recent(recent_list, real);  // a list that cannot be written is no loss
}

WindowOptions window_options(const HostOptions& options) {
    WindowOptions window;
    window.scale = options.scale;
    window.integer_scale = options.integer_scale;
    window.aspect = !options.no_aspect;
    window.fullscreen = options.fullscreen;
    window.time_limit_ms = options.time_limit_ms;
    return window;
}

// The reason of a failed start in the window too, where a user who started from a
// file manager sees it.
void show_in_window(WindowHost& host, const std::string& home, const std::string& line) {
    std::array<uint8_t, 4096> font{};
    read_text_font(home, font);  // blank letters without it
    const std::string prefix = "vorlane: ";
    host.show_failure(line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size())
                                                                  : line,
                      font.data());
}

}  // namespace

void show_start_failure(const HostOptions& options, const std::string& line) {
    std::string error;
    if (!display_reachable(error)) return;
    PosixFiles files;
    WindowHost host(files, window_options(options));
    if (host.open(error))
        show_in_window(host, options.home.empty() ? default_home() : options.home, line);
}

namespace {

// A start that failed before the course: said on the error stream, and in a window
// when one can be opened.
int failed_start(const HostOptions& options, const std::string& line, int code) {
    say(line);
    show_start_failure(options, line);
    return code;
}

}  // namespace

int run_window(const HostOptions& given) {
    // Scripted input and recorded sound follow player time, which only a headless
    // run can make exact.
    if (!given.input_file.empty() || !given.audio_file.empty()) {
        say("vorlane: --input and --audio need --headless");
        return kExitUsage;
    }
    std::string error;
    RunPlan plan;
    HostOptions options = given;
    Shelf shelf;
    HostFiles& files = shelf.files;
    if (!shelf.open(options, error)) return failed_start(options, error, kExitUsage);
    if (!plan_run(options, plan, error, &files))
        return failed_start(options, error, plan.error_code);
    if (!check_outputs(options, error)) return failed_start(options, error, kExitUsage);
    if (!display_reachable(error)) {
        say(error);
        return kExitUsage;
    }
    for (const std::string& w : plan.warnings) say(w);
    RunWatch watch;
    if (!watch.open(options, error)) return failed_start(options, error, kExitUsage);
    // The recording is written as the session goes, so that it survives however the
    // session ends: a new file in the old one's place from the start.
    OutputFile record;
    std::unique_ptr<InputRecorder> recorder;
    if (!options.record_file.empty()) {
        if (!check_output_path("--record", options.record_file, error))
            return failed_start(options, error, kExitUsage);
        if (!record.open(options.record_file, true))
            return failed_start(
                options, "vorlane: --record " + options.record_file + ": " + record.error(),
                kExitUsage);
        std::fputs("# vorlane --record: replay with vorlane --headless --input FILE\n",
                   record.stream());
        recorder = std::make_unique<InputRecorder>(record.stream());
    }
    WindowOptions window = window_options(options);
    window.title = course_title(plan, files);
    window.recorder = recorder.get();
    if (!options.screenshot_dir.empty()) {
        if (!check_output_folder("--screenshot-dir", options.screenshot_dir, false, error))
            return failed_start(options, error, kExitUsage);
        window.shot_folder = options.screenshot_dir;
    }
    WindowHost host(files, window);
    if (!host.open(error)) {
        say("vorlane: cannot open a window (" + error + "); --headless runs without one");
        return kExitUsage;
    }
    for (const std::string& n : shelf.take_notices()) {
        say(n);
        host.notice(n.substr(n.find(' ') + 1));
    }
    std::string recent_list = recent_list_path(env("XDG_STATE_HOME"), env("HOME"));
    if (plan.course_arg == 0) {
        if (!choose_course(host, options, recent_list, plan, error, files)) {
            if (error.empty()) return 0;
            say(error);
            show_in_window(host, drive_folder(plan, 'Z'), error);
            return plan.error_code;
        }
        host.set_title(course_title(plan, files));
    }
    remember_course(plan, recent_list, files);
    Machine machine(options.machine, host);
    int code;
    bool time_limit = false;
    try {
        code = play(machine, plan, watch.observer());
    } catch (const TimeLimitReached&) {
        say("vorlane: time limit reached");
        code = kExitTimeLimit;
        time_limit = true;
    }
    const std::string failure =
        host.stderr_text().empty() ? std::string() : player_error_line(plan, host.stderr_text());
    if (!failure.empty()) say(failure);
    if (!watch.finish(machine, RunEnd{code, time_limit, nullptr}, error)) {
        say(error);
        if (code == 0) code = kExitUsage;
    }
    if (recorder && !record.commit())
        code = output_failed("recording", options.record_file, code, record.error());
    std::string why;
    if (!options.screenshot_file.empty() && !save_screenshot(machine, options.screenshot_file, &why))
        code = output_failed("screenshot", options.screenshot_file, code, why);
    // Files first: the reason stays on the screen until the user has read it.
    if (code != 0 && !failure.empty()) show_in_window(host, drive_folder(plan, 'Z'), failure);
    return code;
}

}  // namespace vorlane
