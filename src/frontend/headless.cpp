#include "frontend/headless.h"

#include <cstdio>

#include "frontend/course_names.h"
#include "frontend/input_script.h"
#include "frontend/output_paths.h"
#include "frontend/player_errors.h"
#include "frontend/posix_files.h"
#include "frontend/run_signals.h"
#include "frontend/run_watch.h"
#include "frontend/runner.h"
#include "frontend/screenshot.h"
#include "frontend/virtual_host.h"
#include "frontend/wav_writer.h"
#include "platform/machine.h"
#include "frontend/shelf_paths.h"

namespace vorlane {

namespace {

void say(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Takes the --screenshot picture of the course's last screen, before shutdown
// returns to text mode (or at the end, when the run ended without a shutdown).
class HeadlessHost : public VirtualHost {
public:
    HeadlessHost(HostFiles& files, std::string screenshot)
        : VirtualHost(files), screenshot_(std::move(screenshot)) {}
    void before_shutdown(Machine& m) override { take_screenshot(m); }
    void on_poll(Machine& m, PollKind kind) override {
        VirtualHost::on_poll(m, kind);
        RunSignals::check();
    }
    // Kept, and said at once in a line of its own.
    void notice(std::string_view text) override {
        VirtualHost::notice(text);
        say("vorlane: " + std::string(text));
    }
    void take_screenshot(Machine& m) {
        if (screenshot_.empty() || taken_) return;
        taken_ = true;
        save_screenshot(m, screenshot_, &failure_);
    }
    // Why the screenshot could not be written; empty when it was, or was not asked for.
    const std::string& screenshot_failure() const { return failure_; }

private:
    std::string screenshot_;
    bool taken_ = false;
    std::string failure_;
};

// The input script's events, or false with the line that says why not.
bool read_input_script(const std::string& file, std::vector<InputEvent>& events,
                       std::string& error) {
    std::string text, why;
    if (!read_regular_file(file, text, why)) {
        error = "vorlane: --input " + file + ": " + why;
        return false;
    }
    if (!parse_input_script(text, file, events, error)) return false;
    for (const InputEvent& e : events) {
        if (e.kind != InputKind::Screenshot) continue;
        const std::string what = file + ":" + std::to_string(e.line) + ": screenshot";
        if (!check_output_path(what, e.file, error)) return false;
    }
    return true;
}

}  // namespace

bool check_outputs(const HostOptions& o, std::string& error) {
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--screenshot", &o.screenshot_file},
        {"--audio", &o.audio_file},
    };
    for (const auto& [what, path] : outputs)
        if (!path->empty() && !check_output_path(what, *path, error)) return false;
    return true;
}

int output_failed(const std::string& what, const std::string& path, int code,
                  const std::string& reason) {
    say("vorlane: cannot write " + what + " " + path + (reason.empty() ? "" : ": " + reason));
    return code == 0 ? kExitUsage : code;
}

constexpr uint64_t kDefaultTimeLimitMs = 600000;

int run_headless(const HostOptions& given) {
    std::string error;
    RunPlan plan;
    HostOptions options = given;
    Shelf shelf;
    HostFiles& files = shelf.files;
    if (!shelf.open(options, error)) {
        say(error);
        return kExitUsage;
    }
    for (const std::string& n : shelf.take_notices()) say(n);
    if (!plan_run(options, plan, error, &files)) {
        say(error);
        return plan.error_code;
    }
    if (!check_outputs(options, error)) {
        say(error);
        return kExitUsage;
    }
    for (const std::string& w : plan.warnings) say(w);
    // Without a window to choose in, a folder's courses are named instead.
    if (plan.course_arg == 0 && !plan.folder.empty()) {
        say(folder_named_error(plan.folder));
        return kExitNoCourse;
    }
    std::vector<InputEvent> events;
    if (!options.input_file.empty() && !read_input_script(options.input_file, events, error)) {
        say(error);
        return kExitUsage;
    }
    if (!options.record_file.empty()) {
        say("vorlane: --record records the window; a headless run has its input script");
        return kExitUsage;
    }
    RunWatch watch;
    if (!watch.open(options, error)) {
        say(error);
        return kExitUsage;
    }
    HeadlessHost host(files, options.screenshot_file);
    // A headless run always ends: a course that never waits for anything stops at
    // the default limit of ten minutes of player time.
    host.set_time_limit_ms(options.time_limit_ms.value_or(kDefaultTimeLimitMs));
    schedule_input(host, events);

    Machine machine(options.machine, host);
    RunSignals signals;
    int code;
    bool time_limit = false;
    const char* signal = nullptr;
    // Said once the run's files are written: an error stream that nobody reads any
    // more must not cost them.
    std::vector<std::string> last;
    try {
        code = play(machine, plan, watch.observer());
    } catch (const TimeLimitReached&) {
        last.push_back("vorlane: time limit reached");
        code = kExitTimeLimit;
        time_limit = true;
    } catch (const OutputFailed& e) {
        last.push_back(e.reason);
        code = kExitUsage;
    } catch (const RunInterrupted& e) {
        signal = signal_name(e.signal);
        last.push_back(std::string("vorlane: ended by ") + signal);
        code = signal_exit_code(e.signal);
    }
    if (!host.stderr_text().empty()) last.push_back(player_error_line(plan, host.stderr_text()));
    if (!watch.finish(machine, RunEnd{code, time_limit, signal}, error)) {
        last.push_back(error);
        if (code == 0) code = kExitUsage;
    }
    host.take_screenshot(machine);
    if (!host.screenshot_failure().empty())
        code =
            output_failed("screenshot", options.screenshot_file, code, host.screenshot_failure());
    // The whole run's sound, up to the moment it ended in player time.
    std::string why;
    if (!options.audio_file.empty() && !write_speaker_wav(machine.speaker.changes(),
                                                          machine.clock.now_us(),
                                                          options.audio_file, &why))
        code = output_failed("audio file", options.audio_file, code, why);
    for (const std::string& line : last) say(line);
    return code;
}

}  // namespace vorlane
