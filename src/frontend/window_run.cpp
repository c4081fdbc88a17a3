#include "frontend/window_run.h"

#include <cstdio>

#include "frontend/headless.h"
#include "frontend/posix_files.h"
#include "frontend/run_watch.h"
#include "frontend/runner.h"
#include "frontend/screenshot.h"
#include "frontend/virtual_host.h"
#include "frontend/window.h"
#include "platform/machine.h"

namespace vorlane {

namespace {
void say(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

int run_window(const HostOptions& options) {
    // Scripted input and recorded sound follow player time, which only a headless
    // run can make exact.
    if (!options.input_file.empty() || !options.audio_file.empty()) {
        say("vorlane: --input and --audio need --headless");
        return kExitUsage;
    }
    std::string error;
    RunPlan plan;
    if (!plan_run(options, plan, error)) {
        say(error);
        return kExitUsage;
    }
    RunWatch watch;
    if (!watch.open(options, error)) {
        say(error);
        return kExitUsage;
    }
    WindowOptions window;
    window.scale = options.scale;
    window.integer_scale = options.integer_scale;
    window.aspect = !options.no_aspect;
    window.fullscreen = options.fullscreen;
    window.time_limit_ms = options.time_limit_ms;
    PosixFiles files;
    WindowHost host(files, window);
    if (!host.open(error)) {
        say("vorlane: cannot open a window (" + error + "); --headless runs without one");
        return kExitUsage;
    }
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
    if (!watch.finish(machine, code, time_limit, error)) say(error);
    if (!options.screenshot_file.empty() && !save_screenshot(machine, options.screenshot_file))
        say("vorlane: cannot write screenshot " + options.screenshot_file);
    return code;
}

}  // namespace vorlane
