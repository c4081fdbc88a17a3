// The player binary in a real window on a private X server, against the same run
// headless. Skips where Xvfb, xdotool or python3 are missing.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "frontend/course_list.h"
#include "frontend/text_font.h"
#include "frontend/window.h"
#include "frontend/window_chooser.h"
#include "frontend/window_notice.h"
#include "frontend/xvfb.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

const std::string kPlayer = std::string(VORLANE_BINARY_DIR) + "/bin/vorlane";

bool read_rgb(const std::string& path, std::vector<uint8_t>& out, int& w, int& h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    w = int(image.width);
    h = int(image.height);
    out.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.data(), 0, nullptr) != 0;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
#if !VORLANE_HAVE_SDL
        GTEST_SKIP() << "this build has no window (SDL2 was not found)";
#endif
        for (const char* tool : {"xdotool", "python3"}) {
            if (!have_program(tool)) GTEST_SKIP() << tool << " is not installed";
        }
    }

    std::string path(const std::string& name) const {
        return folder_.path() + "/" + name;
    }

    // Starts the player in its window; the window's X id, 0 when none appeared.
    unsigned long start_window(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {kPlayer};
        argv.insert(argv.end(), args.begin(), args.end());
        if (!player_.start(folder_.path(), argv, path("out.txt"), path("err.txt"))) return 0;
        return find_window("vorlane$");
    }

    // The corners course (below) as `file` in a window that `args` start; false with
    // why when the test cannot run here, the window's X id in id (0: none appeared).
    bool start_corners(const std::string& file, const std::vector<std::string>& args,
                       unsigned long& id, std::string& why);

    // Waits until the window shows the reason of a failed start as the notice draws
    // it (at --scale 1), then closes it with a key. False when it did not show within
    // 15 s; `got` tells what the window showed instead.
    bool failure_shown_then_key(unsigned long id, const std::string& reason) {
        std::array<uint8_t, 4096> font{};
        if (!read_text_font(std::string(VORLANE_BINARY_DIR) + "/share/vorlane", font))
            return false;
        std::vector<uint8_t> want(640 * 480 * 3, 0), got;
        draw_notice(want, 640, 480, failure_notice(reason, WindowHost::kFailureShownMs / 1000),
                    font.data());
        for (int i = 0; i < 150; ++i) {
            bool ok = false;
            run_command("import -window " + std::to_string(id) + " " + path("shot.png"), ok);
            int w = 0, h = 0;
            if (ok && read_rgb(path("shot.png"), got, w, h) && got == want) {
                run_command("xdotool key --window " + std::to_string(id) + " space", ok);
                return ok;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    Xvfb xvfb_;
    TempFolder folder_;
    Child player_;
};

// The title screen, taken with the window's screenshot key into --screenshot-dir, is
// the headless run's screenshot of the same moment.
TEST_F(WindowRun, ScreenshotKeyMatchesHeadlessScreenshot) {
    std::ofstream(path("in.txt")) << "1000 screenshot head.png\n";
    Child headless;
    ASSERT_TRUE(headless.start(folder_.path(), {kPlayer, "--headless", "--input", "in.txt"},
                               path("hout.txt"), path("herr.txt")));
    ASSERT_NE(headless.wait(30000), -1) << "headless run did not end";
    if (!fs::exists(path("head.png"))) {
        GTEST_SKIP() << "this build writes no headless screenshots yet: "
                     << slurp(path("herr.txt"));
    }
    std::string why;
    if (!xvfb_.start(why)) GTEST_SKIP() << "no X server: " << why;

    fs::create_directory(path("shots"));
    unsigned long id = start_window({"--screenshot-dir", "shots", "AUTOEXEC.VRC"});
    ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
    bool ok = false;
    run_command("xdotool mousemove --window " + std::to_string(id) + " 100 100", ok);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // well inside the 3.5 s title
    run_command("xdotool key F12", ok);
    ASSERT_TRUE(ok);

    std::string native;
    for (int i = 0; i < 300 && native.empty(); ++i) {
        for (const auto& e : fs::directory_iterator(path("shots"))) {
            std::string name = e.path().filename().string();
            if (name.rfind("vorlane-", 0) == 0 && name.find("-4x3") == std::string::npos &&
                name.size() > 4 && name.substr(name.size() - 4) == ".png") {
                native = e.path().string();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(native.empty()) << "F12 wrote nothing: " << slurp(path("out.txt"));
    std::vector<uint8_t> a, b;
    int aw = 0, ah = 0, bw = 0, bh = 0;
    ASSERT_TRUE(read_rgb(native, a, aw, ah));
    ASSERT_TRUE(read_rgb(path("head.png"), b, bw, bh));
    EXPECT_EQ(aw, bw);
    EXPECT_EQ(ah, bh);
    EXPECT_TRUE(a == b) << "window and headless screens differ";
    // No course: file not found after the title, said in the window for 10 s.
    EXPECT_EQ(player_.wait(20000), 1) << "the reason did not close by itself";
    EXPECT_NE(slurp(path("out.txt")).find(fs::path(native).filename().string()), std::string::npos)
        << "the screenshot's place is said on standard output: " << slurp(path("out.txt"));
}

// The window shows the reason too, until a key.
TEST_F(WindowRun, ScreenshotDirMustBeAWritableFolder) {
    if (!have_program("import")) GTEST_SKIP() << "import (ImageMagick) is not installed";
    std::string why;
    if (!xvfb_.start(why)) GTEST_SKIP() << "no X server: " << why;
    std::ofstream(path("file")) << "x";
    const struct {
        const char* dir;
        const char* why;
    } cases[] = {{"missing", "No such file or directory"},
                 {"file", "not a folder that takes files"}};
    for (const auto& c : cases) {
        const std::string reason = "--screenshot-dir " + std::string(c.dir) + ": " + c.why;
        unsigned long id = start_window({"--scale", "1", "--screenshot-dir", c.dir, "AUTOEXEC.VRC"});
        ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
        EXPECT_TRUE(failure_shown_then_key(id, reason)) << c.dir;
        EXPECT_EQ(player_.wait(5000), 2) << c.dir;
        EXPECT_EQ(slurp(path("err.txt")), "vorlane: " + reason + "\n");
    }
}

// A course that is not there: after the title, the window shows why until a key, and
// the run ends as without the window.
TEST_F(WindowRun, FailedStartShowsItsReasonUntilAKey) {
    if (!have_program("import")) GTEST_SKIP() << "import (ImageMagick) is not installed";
    std::string why;
    if (!xvfb_.start(why)) GTEST_SKIP() << "no X server: " << why;
    unsigned long id = start_window({"--scale", "1", "NOPE.VRC"});
    ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
    const std::string reason = "NOPE.VRC: Datei nicht gefunden (looked for NOPE.VRC, then "
                               "NOPE.VRL, in " + folder_.path() + ")";
    EXPECT_TRUE(failure_shown_then_key(id, reason)) << slurp(path("err.txt"));
    EXPECT_EQ(player_.wait(5000), 1);
    EXPECT_EQ(slurp(path("err.txt")), "vorlane: " + reason + "\n");
}

// A configuration file that is wrong: the window says so before anything runs.
TEST_F(WindowRun, ConfigurationErrorShowsInTheWindow) {
    if (!have_program("import")) GTEST_SKIP() << "import (ImageMagick) is not installed";
    std::string why;
    if (!xvfb_.start(why)) GTEST_SKIP() << "no X server: " << why;
    fs::create_directories(path("conf/vorlane"));
    std::ofstream(path("conf/vorlane/vorlane.conf")) << "scale = 9\n";
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = before ? before : "";
    ::setenv("XDG_CONFIG_HOME", path("conf").c_str(), 1);
    unsigned long id = start_window({"--scale", "1", "KURS.VRC"});
    before ? ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
    const std::string reason =
        path("conf/vorlane/vorlane.conf") + ":1: bad value for --scale: '9' (N, 1-8)";
    EXPECT_TRUE(failure_shown_then_key(id, reason)) << slurp(path("err.txt"));
    EXPECT_EQ(player_.wait(5000), 2);
    EXPECT_EQ(slurp(path("err.txt")), "vorlane: " + reason + "\n");
}

// Closing the window as a window manager asks for it ends the run at once with
// exit code 0 and nothing on standard error (without the close the title screen
// would end after 3.5 s in "file not found", exit code 1).
TEST_F(WindowRun, ClosingTheWindowEndsWithExitZero) {
    std::string why;
    if (!xvfb_.start(why)) GTEST_SKIP() << "no X server: " << why;
    unsigned long id = start_window({"AUTOEXEC.VRC"});
    ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    bool ok = false;
    run_command("python3 " + std::string(VORLANE_SOURCE_DIR) + "/tests/frontend/close_window.py " +
                    std::to_string(id),
                ok);
    ASSERT_TRUE(ok);
    auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(player_.wait(10000), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(3000))
        << "the run did not end on the close";
    EXPECT_EQ(slurp(path("err.txt")), "");
}

// A course that pauses for 900 s: a key pressed in the window ends the pause, and with
// it the course, at once.
TEST_F(WindowRun, KeyInTheWindowEndsAPause) {
    std::string why;
    if (!xvfb_.start(why)) GTEST_SKIP() << "no X server: " << why;
    std::ofstream(path("WAIT.VRC")) << "@MS3.02\n\n\n VGA\n  2@h\nP}h\n  1@\n";
    unsigned long id = start_window({"WAIT.VRC"});
    ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
    bool ok = false;
    run_command("xdotool mousemove --window " + std::to_string(id) + " 100 100", ok);
    std::this_thread::sleep_for(std::chrono::milliseconds(4500));  // after the 3.5 s title
    ASSERT_EQ(player_.wait(0), -1) << "the course ended before the key: " << slurp(path("err.txt"));
    run_command("xdotool key Escape", ok);
    EXPECT_EQ(player_.wait(3000), 0) << "the pause did not end on the key";
}

// Started without a course, the window offers the folder's courses; the picture is
// the chooser's own, keys and the mouse pick, and the course picked is played and
// goes first into the list of recent courses (Enter and Esc: CourseChooser tests).
TEST_F(WindowRun, ChooserPicksACourseByKeysAndMouse) {
    if (!have_program("import")) GTEST_SKIP() << "import (ImageMagick) is not installed";
    std::string why;
    if (!xvfb_.start(why)) GTEST_SKIP() << "no X server: " << why;
    std::ofstream(path("DEMO.VRC")) << "@MS3.02\n\n\n VGA\n  2@h\nW" << std::string(13, ' ')
                                    << "STANDARDWillkommen|zur Demo\n  1@\n";
    std::ofstream(path("ZWEI.VRC")) << "@MS3.02\n\n\n EGA\n  1@\n";
    std::array<uint8_t, 4096> font{};
    ASSERT_TRUE(read_text_font(std::string(VORLANE_BINARY_DIR) + "/share/vorlane", font));
    const char* state = std::getenv("XDG_STATE_HOME");
    ASSERT_NE(state, nullptr) << "tests keep their state in a folder of their own";
    const std::string recent = recent_list_path(state, "");

    // What the window shows, once it shows `want` (or after 5 s).
    auto shows = [&](unsigned long id, const std::vector<uint8_t>& want) {
        std::vector<uint8_t> got;
        for (int i = 0; i < 50; ++i) {
            bool ok = false;
            run_command("import -window " + std::to_string(id) + " " + path("shot.png"), ok);
            int w = 0, h = 0;
            if (ok && read_rgb(path("shot.png"), got, w, h) && got == want) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    };
    CourseChooser chooser(chooser_entries(folder_.path(), {}), folder_.path());
    std::vector<uint8_t> want;
    chooser.draw(want, font.data());
    unsigned long id = start_window({"--scale", "1"});
    ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
    bool ok = false;
    run_command("xdotool mousemove --window " + std::to_string(id) + " 5 5", ok);
    ASSERT_TRUE(shows(id, want)) << "the window does not show the chooser";
    // The mouse over the second row selects it, Up goes back to the first, and a
    // click plays the one under the mouse.
    int y = (CourseChooser::kFirstRow + 1) * 16 + 8;
    run_command("xdotool mousemove --window " + std::to_string(id) + " 100 " + std::to_string(y),
                ok);
    chooser.hover(100, y);
    chooser.draw(want, font.data());
    ASSERT_EQ(chooser.selected(), 1);
    EXPECT_TRUE(shows(id, want)) << "the row under the mouse is not selected";
    run_command("xdotool key Up", ok);
    chooser.key(ChooserKey::Up);
    chooser.draw(want, font.data());
    EXPECT_TRUE(shows(id, want)) << "Up did not select the first row";
    run_command("xdotool click 1", ok);
    EXPECT_EQ(player_.wait(15000), 0) << slurp(path("err.txt"));
    std::vector<std::string> list = read_recent(recent);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), folder_.path() + "/ZWEI.VRC");
}

// A scrambled course picked in the chooser plays: the chooser names it by its file,
// ".VRL" and all, as a file manager does.
TEST_F(WindowRun, ChooserPlaysAScrambledCourse) {
    std::string why;
    if (!xvfb_.start(why)) GTEST_SKIP() << "no X server: " << why;
    std::ofstream(path("k.vrs")) << "version \"3.02\"\nhome \"\"\nline2 \"\"\nmode VGA\n"
                                    "scrambled 1994-03-15T10:30:04\npage player\n    H\nend\n";
    bool ok = false;
    run_command("'" + std::string(VORLANE_BINARY_DIR) + "/bin/vorlane-asm' '" + path("k.vrs") +
                    "' -o '" + path("kurs.vrl") + "'",
                ok);
    ASSERT_TRUE(ok);
    unsigned long id = start_window({});
    ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
    run_command("xdotool mousemove --window " + std::to_string(id) + " 5 5", ok);
    run_command("xdotool key --window " + std::to_string(id) + " Return", ok);
    EXPECT_EQ(player_.wait(15000), 0) << slurp(path("err.txt"));
    EXPECT_EQ(slurp(path("err.txt")), "");
    const char* state = std::getenv("XDG_STATE_HOME");
    std::vector<std::string> recent = read_recent(recent_list_path(state ? state : "", ""));
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.front(), folder_.path() + "/kurs.vrl");
}

// A folder named instead of a course (a CD's folder given to the player): the chooser
// offers that folder's courses, and the one picked plays.
TEST_F(WindowRun, FolderOpensTheChooserOnIt) {
    if (!have_program("import")) GTEST_SKIP() << "import (ImageMagick) is not installed";
    std::string why;
    if (!xvfb_.start(why)) GTEST_SKIP() << "no X server: " << why;
    fs::create_directories(path("cd/kurse"));
    std::ofstream(path("cd/kurse/EINS.VRC")) << "@MS3.02\n\n\n VGA\n  1@\n";
    std::ofstream(path("cd/kurse/ZWEI.VRC")) << "@MS3.02\n\n\n EGA\n  1@\n";
    std::ofstream(path("HIER.VRC")) << "@MS3.02\n\n\n VGA\n  1@\n";  // not offered
    std::array<uint8_t, 4096> font{};
    ASSERT_TRUE(read_text_font(std::string(VORLANE_BINARY_DIR) + "/share/vorlane", font));
    CourseChooser chooser(chooser_entries(path("cd/kurse"), {}), "cd/kurse");
    std::vector<uint8_t> want, got;
    chooser.draw(want, font.data());
    unsigned long id = start_window({"--scale", "1", "cd/kurse/"});
    ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
    bool ok = false, shown = false;
    run_command("xdotool mousemove --window " + std::to_string(id) + " 5 5", ok);
    for (int i = 0; i < 50 && !shown; ++i) {
        run_command("import -window " + std::to_string(id) + " " + path("shot.png"), ok);
        int w = 0, h = 0;
        shown = ok && read_rgb(path("shot.png"), got, w, h) && got == want;
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(shown) << "the window does not show the folder's courses";
    run_command("xdotool key --window " + std::to_string(id) + " Return", ok);
    EXPECT_EQ(player_.wait(15000), 0) << slurp(path("err.txt"));
    const char* state = std::getenv("XDG_STATE_HOME");
    std::vector<std::string> recent = read_recent(recent_list_path(state ? state : "", ""));
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.front(), fs::canonical(path("cd/kurse/EINS.VRC")).string());
}

TEST_F(WindowRun, ChooserEscapeQuits) {
    std::string why;
    if (!xvfb_.start(why)) GTEST_SKIP() << "no X server: " << why;
    std::ofstream(path("DEMO.VRC")) << "@MS3.02\n\n\n VGA\n  1@\n";
    unsigned long id = start_window({});
    ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
    bool ok = false;
    run_command("xdotool mousemove --window " + std::to_string(id) + " 5 5", ok);
    run_command("xdotool key --window " + std::to_string(id) + " Escape", ok);
    EXPECT_EQ(player_.wait(5000), 0);
    EXPECT_EQ(slurp(path("err.txt")), "");
    const char* state = std::getenv("XDG_STATE_HOME");
    std::vector<std::string> recent = read_recent(recent_list_path(state ? state : "", ""));
    EXPECT_EQ(std::count(recent.begin(), recent.end(), folder_.path() + "/DEMO.VRC"), 0)
        << "nothing was played";
}

// Red, with blue boxes in the four corners of the screen.
constexpr const char* kCornersCourse = R"(version "3.02"
home ""
line2 ""
mode VGA

page player
    B at=0,0 size=639,479 colour=red mode=opaque pattern=solid thickness=1
    B at=0,0 size=40,40 colour=blue mode=opaque pattern=solid thickness=1
    B at=599,0 size=40,40 colour=blue mode=opaque pattern=solid thickness=1
    B at=0,439 size=40,40 colour=blue mode=opaque pattern=solid thickness=1
    B at=599,439 size=40,40 colour=blue mode=opaque pattern=solid thickness=1
    P tenths=150
end
)";

// Where the whole X screen shows the corners course: the box of its non-black
// pixels, once the course has drawn it all (its middle red, its corners blue) across
// the screen, or what it shows after 10 s.
struct Shown {
    int screen_w = 0, screen_h = 0;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
    std::vector<uint8_t> rgb;
    bool is(int x, int y, uint8_t r, uint8_t g, uint8_t b) const {
        const uint8_t* p = &rgb[(size_t(y) * screen_w + x) * 3];
        return p[0] == r && p[1] == g && p[2] == b;
    }
    // Just inside the box's four corners.
    std::vector<std::pair<int, int>> corners() const {
        return {{x0 + 2, y0 + 2}, {x1 - 2, y0 + 2}, {x0 + 2, y1 - 2}, {x1 - 2, y1 - 2}};
    }
    // What the test waits for: all drawn, and across the screen (from edge to edge).
    bool complete() const {
        if (x1 - x0 < 8 || y1 - y0 < 8 || !is(screen_w / 2, screen_h / 2, 255, 0, 0)) return false;
        if (x1 - x0 + 1 != screen_w && y1 - y0 + 1 != screen_h) return false;
        for (auto [x, y] : corners())
            if (!is(x, y, 0, 0, 255)) return false;
        return true;
    }
};

Shown whole_screen(const std::string& png) {
    Shown s;
    for (int i = 0; i < 40; ++i) {
        bool ok = false;
        run_command("import -window root " + png, ok);
        if (ok && read_rgb(png, s.rgb, s.screen_w, s.screen_h)) {
            s.x0 = s.screen_w, s.y0 = s.screen_h, s.x1 = -1, s.y1 = -1;
            for (int y = 0; y < s.screen_h; ++y)
                for (int x = 0; x < s.screen_w; ++x)
                    if (!s.is(x, y, 0, 0, 0)) {
                        s.x0 = std::min(s.x0, x), s.x1 = std::max(s.x1, x);
                        s.y0 = std::min(s.y0, y), s.y1 = std::max(s.y1, y);
                    }
            if (s.complete()) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return s;
}

// Fullscreen on an X server without a window manager (a kiosk): the window covers
// the screen and the picture fills it, whole: 4:3, centred, every corner there.
void expect_whole_picture_filling(const Shown& s, const std::string& what) {
    const int w = s.x1 - s.x0 + 1, h = s.y1 - s.y0 + 1;
    ASSERT_GT(w, 0) << what << ": nothing shown";
    EXPECT_TRUE(w == s.screen_w || h == s.screen_h)
        << what << ": the picture " << w << "x" << h << " does not fill the screen "
        << s.screen_w << "x" << s.screen_h;
    EXPECT_NEAR(double(w) / h, 4.0 / 3.0, 0.01) << what << ": " << w << "x" << h;
    EXPECT_LE(std::abs(s.x0 - (s.screen_w - 1 - s.x1)), 1) << what << ": not centred";
    EXPECT_LE(std::abs(s.y0 - (s.screen_h - 1 - s.y1)), 1) << what << ": not centred";
    for (auto [x, y] : s.corners())
        EXPECT_TRUE(s.is(x, y, 0, 0, 255)) << what << ": no corner box at " << x << "," << y;
}

// Whether a window has the title (a regular expression for xdotool), within 10 s; the
// window found first may be gone by then, as SDL makes it anew for its renderer.
bool window_titled(const std::string& title) {
    return find_window(title) != 0;
}

bool WindowRun::start_corners(const std::string& file, const std::vector<std::string>& args,
                              unsigned long& id, std::string& why) {
    if (!have_program("import")) return why = "import (ImageMagick) is not installed", false;
    if (!xvfb_.start(why)) return why = "no X server: " + why, false;
    std::ofstream(path("kiosk.vrs")) << kCornersCourse;
    bool ok = false;
    run_command("cd '" + folder_.path() + "' && '" + VORLANE_BINARY_DIR +
                    "/bin/vorlane-asm' kiosk.vrs -o " + file,
                ok);
    id = ok ? start_window(args) : 0;
    return true;
}

TEST_F(WindowRun, FullscreenWithoutAWindowManagerShowsTheWholePicture) {
    unsigned long id = 0;
    std::string why;
    if (!start_corners("KIOSK.VRC", {"--fullscreen", "KIOSK.VRC"}, id, why))
        GTEST_SKIP() << why;
    ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
    EXPECT_TRUE(window_titled("^KIOSK\\.VRC - vorlane$")) << "the title names the course";
    expect_whole_picture_filling(whole_screen(path("screen.png")), "--fullscreen");
}

TEST_F(WindowRun, F11WithoutAWindowManagerShowsTheWholePicture) {
    unsigned long id = 0;
    std::string why;
    if (!start_corners("kiosk.vrc", {"--scale", "1", "kiosk"}, id, why))
        GTEST_SKIP() << why;
    ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
    EXPECT_TRUE(window_titled("^kiosk\\.vrc - vorlane$")) << "the title names the course's file";
    // The pointer over the middle of the screen, where the window is, gives it the keys.
    bool ok = false;
    std::istringstream size(run_command("xdotool getdisplaygeometry", ok));
    int w = 0, h = 0;
    size >> w >> h;
    run_command("xdotool mousemove " + std::to_string(w / 2) + " " + std::to_string(h / 2) +
                    " key F11",
                ok);
    ASSERT_TRUE(ok);
    expect_whole_picture_filling(whole_screen(path("screen.png")), "F11");
}

// Without a display the player says so and points at --headless.
TEST_F(WindowRun, NoDisplayIsAHostError) {
    Child player;
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_TRUE(player.start(folder_.path(), {kPlayer}, path("out.txt"), path("err.txt")));
    EXPECT_EQ(player.wait(10000), 2);
    EXPECT_NE(slurp(path("err.txt")).find("--headless"), std::string::npos)
        << slurp(path("err.txt"));
}

// The page numbers a --report lists, in order.
std::vector<int> report_pages(const std::string& json) {
    std::vector<int> pages;
    const std::regex page("\\{\"page\": ([0-9]+), \"course\"");  // not a text's page
    for (auto it = std::sregex_iterator(json.begin(), json.end(), page);
         it != std::sregex_iterator(); ++it)
        pages.push_back(std::stoi((*it)[1]));
    return pages;
}

// A course that waits for its learner: a name typed into a field, a click on one of
// two buttons, a page that shows the name and saves it, a pause that a key ends.
constexpr const char* kFormCourse = R"(version "3.02"
home ""
line2 ""
mode VGA

page player
    W at=20,20 size=600,20 font="VORLANE" text="Name: \<          \>."
    I sub=T target=1 var=N
    M set="A$=\"KURS\""
    b at=100,200 size=200,50 colour=black mode=opaque thickness=2 kind=shadow action={G go=page target=3}
    b at=350,200 size=200,50 colour=black mode=opaque thickness=2 kind=shadow action={G go=page target=2}
    I sub=B
    G go=page target=2

page player
    W at=20,100 size=600,20 font="VORLANE" text="Falsch"
    P tenths=600

page player
    W at=20,60 size=600,20 font="VORLANE" text="Hallo \<          \>!"
    I sub=W target=1 var=N
    d sub=P var=A
    P tenths=600

end
)";

// A session played in the window with --record, replayed headless from the recording:
// the same pages, the same variable file, the same screens at F12 and on every page.
TEST_F(WindowRun, RecordedSessionReplaysHeadless) {
    std::string why;
    if (!xvfb_.start(why)) GTEST_SKIP() << "no X server: " << why;
    std::ofstream(path("course.vrs")) << kFormCourse;
    bool ok = false;
    run_command(std::string(VORLANE_BINARY_DIR) + "/bin/vorlane-asm " + path("course.vrs") +
                    " -o " + path("KURS.VRC"),
                ok);
    ASSERT_TRUE(ok) << "vorlane-asm failed";

    unsigned long id = start_window({"--scale", "1", "--record", "rec.txt", "--page-shots", "shots",
                                     "--report", "r.json", "--trace", "trace.txt", "--page-text",
                                     "text.txt", "KURS.VRC"});
    ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
    const std::string window = " --window " + std::to_string(id);
    auto xdotool = [&](const std::string& args, int then_ms) {
        bool done = false;
        run_command("xdotool " + args, done);
        EXPECT_TRUE(done) << "xdotool " << args;
        std::this_thread::sleep_for(std::chrono::milliseconds(then_ms));
    };
    // The trace is on disk whenever the course waits: each step waits for its wait.
    auto course_waits_in = [&](const std::string& command) {
        for (int i = 0; i < 300; ++i) {
            if (slurp(path("trace.txt")).find(command) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    xdotool("mousemove" + window + " 50 50", 0);
    ASSERT_TRUE(course_waits_in("I sub=T")) << slurp(path("trace.txt"));
    xdotool("type --delay 60 Eva", 100);
    xdotool("key Return", 0);
    ASSERT_TRUE(course_waits_in("I sub=B")) << slurp(path("trace.txt"));
    xdotool("mousemove" + window + " 200 225", 300);  // the first button
    xdotool("mousedown 1", 200);
    xdotool("mouseup 1", 0);
    ASSERT_TRUE(course_waits_in("P tenths=600")) << slurp(path("trace.txt"));
    xdotool("key F12", 500);
    xdotool("key Escape", 0);
    ASSERT_EQ(player_.wait(10000), 0) << slurp(path("err.txt"));

    const std::string recording = slurp(path("rec.txt"));
    std::smatch shot;
    ASSERT_TRUE(std::regex_search(recording, shot, std::regex("screenshot \"\\./([^\"]+)\"")))
        << recording;
    EXPECT_NE(recording.find(" text \"E"), std::string::npos) << recording;
    EXPECT_NE(recording.find(" press left"), std::string::npos) << recording;

    TempFolder replay;
    auto in_replay = [&](const std::string& name) { return replay.path() + "/" + name; };
    fs::copy_file(path("KURS.VRC"), in_replay("KURS.VRC"));
    fs::copy_file(path("rec.txt"), in_replay("rec.txt"));
    Child headless;
    ASSERT_TRUE(headless.start(replay.path(),
                               {kPlayer, "--headless", "--input", "rec.txt", "--page-shots",
                                "shots", "--report", "r.json", "--page-text", "text.txt",
                                "KURS.VRC"},
                               in_replay("out.txt"), in_replay("err.txt")));
    ASSERT_EQ(headless.wait(30000), 0) << slurp(in_replay("err.txt"));

    EXPECT_EQ(report_pages(slurp(path("r.json"))), (std::vector<int>{1, 3}));
    EXPECT_EQ(report_pages(slurp(in_replay("r.json"))), report_pages(slurp(path("r.json"))));
    // The text of the pages, typed name included, the same in the window and replayed.
    EXPECT_EQ(slurp(path("text.txt")),
              "[0001-p001] C:\\KURS.VRC\nName: [Eva       ].\n\n"
              "[0002-p003] C:\\KURS.VRC\nHallo [Eva       ]!\n\n");
    EXPECT_EQ(slurp(in_replay("text.txt")), slurp(path("text.txt")));
    EXPECT_FALSE(slurp(path("KURS.VAR")).empty());
    EXPECT_EQ(slurp(in_replay("KURS.VAR")), slurp(path("KURS.VAR")));
    // The page shots: page 1 as the learner first saw it, page 3 as the course ended.
    for (const std::string& name :
         {std::string("shots/0001-p001.png"), std::string("shots/0002-p003.png"), shot[1].str()}) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> a, b;
        int aw = 0, ah = 0, bw = 0, bh = 0;
        ASSERT_TRUE(read_rgb(path(name), a, aw, ah));
        ASSERT_TRUE(read_rgb(in_replay(name), b, bw, bh));
        EXPECT_EQ(aw, bw);
        EXPECT_EQ(ah, bh);
        EXPECT_TRUE(a == b) << "window and replay screens differ";
    }
}

// A recording that cannot be written is a command-line error before the window opens.
TEST_F(WindowRun, RecordIntoAFolderThatCannotBeWrittenFailsAtStart) {
    if (!have_program("import")) GTEST_SKIP() << "import (ImageMagick) is not installed";
    std::string why;
    if (!xvfb_.start(why)) GTEST_SKIP() << "no X server: " << why;
    unsigned long id = start_window({"--scale", "1", "--record", "no-such-folder/rec.txt"});
    ASSERT_NE(id, 0u) << "no window appeared: " << slurp(path("err.txt"));
    EXPECT_TRUE(failure_shown_then_key(
        id, "--record no-such-folder/rec.txt: there is no folder 'no-such-folder'"));
    EXPECT_EQ(player_.wait(5000), 2);
    const std::string err = slurp(path("err.txt"));
    EXPECT_EQ(err,
              "vorlane: --record no-such-folder/rec.txt: there is no folder 'no-such-folder'\n");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
}  // namespace vorlane
