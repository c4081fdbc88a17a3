// vorlane: plays courses of a 1990s DOS courseware player. Built twice: as vorlane,
// which runs headless itself and hands a run in a window to vorlane-window, and as
// vorlane-window (VORLANE_WINDOW_PROGRAM), the one that links SDL.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/config_file.h"
#include "frontend/headless.h"
#include "frontend/options.h"
#include "frontend/version.h"
#if VORLANE_WINDOW_PROGRAM
#include "frontend/window_run.h"
#else
#include "frontend/window_program.h"
#endif

using namespace vorlane;

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

int run(const HostOptions& options, char** argv) {
    if (options.headless) return run_headless(options);
#if VORLANE_WINDOW_PROGRAM
    (void)argv;
    return run_window(options);
#else
    return exec_window_program(argv);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // An error stream whose reader has gone means there is nobody left to tell; the
    // run goes on to its exit code and files.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    HostOptions options;
    std::string error;
    std::vector<std::string> warnings;
    if (!load_options(args, ConfigPlaces{env("XDG_CONFIG_HOME"), env("HOME")}, options, error,
                      &warnings)) {
        // A command line that is right met a configuration file that is not: a start
        // from a file manager shows why in the window, which the window program says.
        HostOptions given;
        std::string ignored;
        const bool windowed = parse_options(args, given, ignored) && !given.headless;
#if !VORLANE_WINDOW_PROGRAM
        if (windowed) exec_window_program(argv);
#endif
        std::fprintf(stderr, "%s\n", error.c_str());
#if VORLANE_WINDOW_PROGRAM
        if (windowed) show_start_failure(given, error);
#endif
        return kExitUsage;
    }
    for (const std::string& w : warnings) std::fprintf(stderr, "%s\n", w.c_str());
    if (options.help) {
        std::fputs(options_help().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(version_text("vorlane").c_str(), stdout);
        return 0;
    }
    return run(options, argv);
}
