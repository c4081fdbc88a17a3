#include "frontend/headless.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "frontend/input_script.h"
#include "frontend/posix_files.h"
#include "frontend/runner.h"
#include "frontend/screenshot.h"
#include "frontend/virtual_host.h"
#include "frontend/wav_writer.h"
#include "platform/machine.h"

namespace vorlane {

namespace {

void say(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Takes the --screenshot picture of the course's last screen, before shutdown
// returns to text mode (or at the end, when the run ended without a shutdown). What
// shutdown then writes to the error stream waits until the run's files are written,
// so that an error stream nobody reads any more cannot cost them.
class HeadlessHost : public VirtualHost {
public:
    HeadlessHost(HostFiles& files, std::string screenshot)
        : VirtualHost(files), screenshot_(std::move(screenshot)) {}
    void before_shutdown(Machine& m) override {
        take_screenshot(m);
        held_from_ = stderr_text().size();
        set_echo_stderr(false);
    }
    // What the player wrote to the error stream since shutdown began.
    std::string held() const {
        return held_from_ == std::string::npos ? std::string() : stderr_text().substr(held_from_);
    }
    void take_screenshot(Machine& m) {
        if (screenshot_.empty() || taken_) return;
        taken_ = true;
        if (!save_screenshot(m, screenshot_))
            say("vorlane: cannot write screenshot " + screenshot_);
    }

private:
    std::string screenshot_;
    bool taken_ = false;
    size_t held_from_ = std::string::npos;
};

}  // namespace

constexpr uint64_t kDefaultTimeLimitMs = 600000;

int run_headless(const HostOptions& options) {
    std::string error;
    RunPlan plan;
    if (!plan_run(options, plan, error)) {
        say(error);
        return kExitUsage;
    }
    PosixFiles files;
    HeadlessHost host(files, options.screenshot_file);
    host.set_echo_stderr(true);
    // A headless run always ends: a course that never waits for anything stops at
    // the default limit of ten minutes of player time.
    host.set_time_limit_ms(options.time_limit_ms.value_or(kDefaultTimeLimitMs));
    if (!options.input_file.empty()) {
        std::ifstream in(options.input_file, std::ios::binary);
        if (!in) {
            say("vorlane: cannot read input script '" + options.input_file + "'");
            return kExitUsage;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<InputEvent> events;
        if (!parse_input_script(text.str(), options.input_file, events, error)) {
            say(error);
            return kExitUsage;
        }
        schedule_input(host, events);
    }

    Machine machine(options.machine, host);
    int code;
    bool timed_out = false;
    try {
        code = play(machine, plan);
    } catch (const TimeLimitReached&) {
        code = kExitTimeLimit;
        timed_out = true;
    }
    host.take_screenshot(machine);
    // The whole run's sound, up to the moment it ended in player time.
    if (!options.audio_file.empty() &&
        !write_speaker_wav(machine.speaker.changes(), machine.clock.now_us(), options.audio_file))
        say("vorlane: cannot write audio file " + options.audio_file);
    const std::string held = host.held();
    std::fwrite(held.data(), 1, held.size(), stderr);
    if (timed_out) say("vorlane: time limit reached");
    return code;
}

}  // namespace vorlane
