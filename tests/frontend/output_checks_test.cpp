// A run stops at once, with one line and exit code 2, when it could only end badly:
// an output file it cannot write, no display for the window. A screenshot that
// fails during the run ends it with the reason.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "frontend/headless.h"
#include "frontend/input_script.h"
#include "frontend/options.h"
#include "frontend/xvfb.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// Runs headless in `folder` without any course there: a run that got past its checks
// would end with 1 ("not found"), so exit code 2 shows that it stopped before.
int run_in(const TempFolder& folder, std::vector<std::string> args, std::string& err) {
    std::vector<std::string> all = {"--headless", "--mount", "C=" + folder.path(), "--home",
                                    std::string(VORLANE_BINARY_DIR) + "/share/vorlane"};
    all.insert(all.end(), args.begin(), args.end());
    HostOptions o;
    std::string error;
    EXPECT_TRUE(parse_options(all, o, error)) << error;
    testing::internal::CaptureStderr();
    const int code = run_headless(o);
    err = testing::internal::GetCapturedStderr();
    return code;
}

TEST(OutputChecks, OutputsThatCannotBeWrittenStopTheRunAtStart) {
    TempFolder f;
    const std::string d = f.path();
    std::filesystem::create_directory(d + "/shots");
    std::ofstream(d + "/in.txt") << "wait 10\n"
                                    "screenshot " +
                                        d +
                                        "/shots/a.png\n"
                                        "screenshot " +
                                        d + "/none/b.png  # no such folder\n";
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--screenshot", d + "/none/end.png"},
         "vorlane: --screenshot " + d + "/none/end.png: there is no folder '" + d + "/none'\n"},
        {{"--audio", d + "/in.txt/run.wav"},
         "vorlane: --audio " + d + "/in.txt/run.wav: there is no folder '" + d + "/in.txt'\n"},
        {{"--screenshot", d + "/shots"},
         "vorlane: --screenshot " + d + "/shots: that is a folder\n"},
        // Not writable even for root: the folder takes no new files.
        {{"--audio", "/proc/run.wav"}, "vorlane: --audio /proc/run.wav: the folder '/proc' ..."},
        {{"--trace", d + "/none/trace.txt"},
         "vorlane: --trace " + d + "/none/trace.txt: there is no folder '" + d + "/none'\n"},
        {{"--report", d + "/shots"}, "vorlane: --report " + d + "/shots: that is a folder\n"},
        {{"--page-shots", d + "/in.txt"},
         "vorlane: --page-shots " + d + "/in.txt: not a folder that takes files\n"},
        {{"--page-shots", d + "/none/shots"},
         "vorlane: --page-shots " + d + "/none/shots: No such file or directory\n"},
        {{"--page-shots", "/proc"},
         "vorlane: --page-shots /proc: not a folder that takes files (..."},
        {{"--input", d + "/in.txt"},
         "vorlane: " + d + "/in.txt:3: screenshot " + d + "/none/b.png: there is no folder '" + d +
             "/none'\n"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(run_in(f, c.args, err), kExitUsage) << c.args[1];
        if (c.line.size() > 3 && c.line.substr(c.line.size() - 3) == "...")
            EXPECT_EQ(err.substr(0, c.line.size() - 3), c.line.substr(0, c.line.size() - 3));
        else
            EXPECT_EQ(err, c.line);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // The check leaves nothing behind.
    EXPECT_TRUE(std::filesystem::is_empty(d + "/shots"));
}

TEST(OutputChecks, AScreenshotThatFailsDuringTheRunEndsItWithTheReason) {
    auto t = make_test_machine();
    TempFolder f;
    const std::string gone = f.path() + "/gone";
    std::filesystem::create_directory(gone);
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parse_input_script("wait 5\nscreenshot " + gone + "/a.png\n", "s", events, error));
    schedule_input(t->host, events);
    std::filesystem::remove(gone);  // after the start's checks
    try {
        for (int i = 0; i < 100; ++i) t->host.on_poll(t->machine, PollKind::Clock);
        ADD_FAILURE() << "the run went on";
    } catch (const OutputFailed& e) {
        EXPECT_EQ(e.reason.rfind("vorlane: cannot write screenshot " + gone + "/a.png: ", 0), 0u)
            << e.reason;
    }
}

// Without a display the window would open nowhere: one line naming --headless, and
// code 2 before the title screen (the time limit only ends a run that went on).
TEST(OutputChecks, WithoutADisplayTheWindowRunStopsAtOnce) {
    TempFolder f;
    std::ofstream(f.path() + "/WAIT.VRC") << "@MS3.02\n\n\n VGA\n  2@h\nP}h\n  1@\n";
    bool ok = false;
    const std::string out = run_command(
        "cd '" + f.path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
            VORLANE_BINARY_DIR + "/bin/vorlane' --time-limit 60000 WAIT.VRC 2>&1; echo \"rc=$?\"",
        ok);
    EXPECT_NE(out.find("rc=2"), std::string::npos) << out;
    EXPECT_EQ(out.find('\n'), out.find("rc=") - 1) << out;  // one line, then the code
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

}  // namespace
}  // namespace vorlane
