// --speak: each page the course waits on goes to the desktop's speech service, a fake
// spd-say on PATH here that writes down its arguments, one a line. Course text is only
// ever an argument (never a shell's), and without spd-say one line says so.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tools/tool_runner.h"

namespace vorlane {
namespace {

RunResult run_with_path(const ScratchDir& dir, const std::string& path, const std::string& args) {
    std::string bin = std::string(VORLANE_BINARY_DIR) + "/bin/";
    std::string command = "cd '" + dir.path().string() + "' && PATH='" + path + "' '" + bin +
                          "vorlane' " + args + " > .stdout 2> .stderr";
    RunResult r;
    int status = std::system(command.c_str());
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_file(dir / ".stdout");
    r.err = read_file(dir / ".stderr");
    return r;
}

// A fake spd-say: its arguments, one a line, then "----".
std::string fake_speaker(const ScratchDir& dir) {
    std::filesystem::create_directories(dir / "bin");
    write_file(dir / "bin/spd-say",
               "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo ----; } >> \"$0.log\"\n");
    ::chmod((dir / "bin/spd-say").c_str(), 0755);
    return (dir / "bin").string() + ":/usr/bin:/bin";
}

TEST(Speak, TheDemosPagesAndButtonsAreSpoken) {
    ScratchDir dir;
    const std::string path = fake_speaker(dir);
    std::string demo = std::string(VORLANE_BINARY_DIR) + "/share/vorlane/demo/DEMO.VRC";
    std::string input = std::string(VORLANE_SOURCE_DIR) + "/examples/demo/input.txt";
    RunResult r = run_with_path(dir, path, "--headless --speak --input '" + input + "' '" + demo + "'");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string said = read_file(dir / "bin/spd-say.log");
    EXPECT_NE(said.find("--cancel\n--\nWillkommen bei vorlane\nEin Rundgang durch die Möglichkeiten des Kursspielers\n"),
              std::string::npos) << said;
    // The menu: its lines, then its buttons' names.
    EXPECT_NE(said.find("Klicken Sie auf eine Schaltfläche oder drücken Sie 1 bis 5.\n1 Formen und Füllungen\n"
                        "2 Schriften und Ausrichtung\n"), std::string::npos) << said;
    EXPECT_NE(said.find("Richtig!\n"), std::string::npos) << said;
}

TEST(Speak, CourseTextIsOnlyEverText) {
    ScratchDir dir;
    const std::string path = fake_speaker(dir);
    const std::string text = "-x $(touch made) `touch made2`; touch made3 '";
    write_file(dir / "course.vrs", "version \"3.02\"\nhome \"\"\nline2 \"\"\nmode VGA\n\npage player\n    W at=10,10 size=600,20 text=\"" + text +
                                       "\"\n    I sub=K\nend\n");
    write_file(dir / "keys.txt", "wait 4000\nkey Enter\n");  // after the title screen
    RunResult a = dir.run("vorlane-asm", "course.vrs -o COURSE.VRC");
    ASSERT_EQ(a.exit_code, 0) << a.err;
    RunResult r = run_with_path(dir, path, "--headless --speak --input keys.txt COURSE.VRC");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // One argument: the page's one line, ended by its newline.
    EXPECT_EQ(read_file(dir / "bin/spd-say.log"), "--cancel\n--\n" + text + "\n\n----\n");
    for (const char* made : {"made", "made2", "made3"}) EXPECT_FALSE(std::filesystem::exists(dir / made)) << made;
}

TEST(Speak, WithoutTheSpeechServiceOneLineSaysSo) {
    ScratchDir dir;
    std::string demo = std::string(VORLANE_BINARY_DIR) + "/share/vorlane/demo/DEMO.VRC";
    RunResult r = run_with_path(dir, (dir / "nothing").string(), "--headless --speak --time-limit 3000 '" + demo + "'");
    EXPECT_EQ(r.exit_code, 124) << r.err;
    EXPECT_EQ(r.err, "vorlane: --speak: no spd-say (speech-dispatcher) found; pages are not read aloud\n"
                     "vorlane: time limit reached\n");
}

}  // namespace
}  // namespace vorlane
