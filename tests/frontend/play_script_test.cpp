// scripts/play: the window where a display is, else a headless run that leaves a
// screenshot of the last screen and says where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "frontend/xvfb.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs scripts/play in the folder with the display variables given (or removed);
// its standard output, the exit code in code.
std::string play(const TempFolder& folder, const std::string& display, const std::string& args,
                 int& code) {
    std::string env = display.empty()
                          ? "env -u DISPLAY -u WAYLAND_DISPLAY"
                          : "env -u WAYLAND_DISPLAY DISPLAY=" + display + " SDL_AUDIODRIVER=dummy";
    std::string command = "cd '" + folder.path() + "' && " + env + " VORLANE_BUILD='" +
                          VORLANE_BINARY_DIR + "' sh '" + VORLANE_SOURCE_DIR + "/scripts/play' " +
                          args + " 2>err.txt; echo \"rc=$?\"";
    bool ok = false;
    std::string out = run_command(command, ok);
    size_t rc = out.rfind("rc=");
    code = rc == std::string::npos ? -1 : std::stoi(out.substr(rc + 3));
    return out.substr(0, rc == std::string::npos ? out.size() : rc);
}

const char kCourse[] = "@MS3.02\n\n\n VGA\n  2@h\nP\"h\n  1@\n";  // a pause of 0.2 s

TEST(PlayScript, WithoutADisplayPlaysHeadlessAndSaysWhereTheScreenshotIs) {
    TempFolder folder;
    std::ofstream(folder.path() + "/SHORT.VRC") << kCourse;
    int code = 0;
    std::string out = play(folder, "", "SHORT.VRC", code);
    EXPECT_EQ(code, 0) << slurp(folder.path() + "/err.txt");
    // The screenshot goes into the build folder, never where the course was played.
    const std::string said = "scripts/play: screenshot of the last screen: ";
    const size_t at = out.find(said);
    ASSERT_NE(at, std::string::npos) << out << slurp(folder.path() + "/err.txt");
    const std::string shot = out.substr(at + said.size(), out.find('\n', at) - at - said.size());
    EXPECT_EQ(fs::path(shot).parent_path(), fs::path(VORLANE_BINARY_DIR)) << shot;
    EXPECT_GT(fs::file_size(shot), 100u);
    fs::remove(shot);
    for (const auto& e : fs::directory_iterator(folder.path()))
        EXPECT_EQ(e.path().extension(), e.path().filename() == "err.txt" ? ".txt" : ".VRC");
    EXPECT_NE(slurp(folder.path() + "/err.txt").find("headless"), std::string::npos);
}

TEST(PlayScript, WithADisplayPlaysInTheWindow) {
#if !VORLANE_HAVE_SDL
    GTEST_SKIP() << "this build has no window (SDL2 was not found)";
#endif
    Xvfb xvfb;
    std::string why;
    if (!xvfb.start(why)) GTEST_SKIP() << "no X server: " << why;
    TempFolder folder;
    std::ofstream(folder.path() + "/SHORT.VRC") << kCourse;
    int code = 0;
    // The window runs on real time: the title screen alone outlasts half a second.
    std::string out =
        play(folder, ":" + std::to_string(xvfb.display()), "--time-limit 500 SHORT.VRC", code);
    EXPECT_EQ(code, 124) << slurp(folder.path() + "/err.txt");
    // Besides what scripts/play says of its build, the player's one line.
    std::istringstream err(slurp(folder.path() + "/err.txt"));
    std::vector<std::string> said;
    for (std::string line; std::getline(err, line);)
        if (line.rfind("vorlane:", 0) == 0) said.push_back(line);
    EXPECT_EQ(said, std::vector<std::string>{"vorlane: time limit reached"});
    for (const auto& e : fs::directory_iterator(folder.path()))
        EXPECT_EQ(e.path().filename().string().rfind("vorlane-play-", 0), std::string::npos);
}

}  // namespace
}  // namespace vorlane
