// The headless player as a user runs it, where files and the error stream are not
// what they seem: a FIFO in a file's place, an error stream whose reader has gone.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/tool_runner.h"

namespace vorlane {
namespace {

// A course that jumps back to its own label for ever, after `lines`.
std::string looping_course(const std::vector<std::string>& lines) {
    std::string page;
    for (const std::string& l : lines) page += l + "\n";
    const std::string count = std::to_string(lines.size() + 3);
    return "@MS3.02\n\n\n TXT\n" + std::string(3 - count.size(), ' ') + count + "@h\n" + page +
           "LX\nG>     X\n  1@\n";
}

const std::string kPlayer = std::string(VORLANE_BINARY_DIR) + "/bin/vorlane";

// Runs the player in `dir` with `args` and its error stream on `error_fd`: its exit
// code, -1 when a signal ended it. A player that hangs is killed after a minute by
// timeout(1) (exit 137), so that a fault fails the test instead of hanging the suite.
int run_player(const ScratchDir& dir, const std::vector<std::string>& args, int error_fd) {
    std::vector<std::string> words{"timeout", "-s", "KILL", "60", kPlayer};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string folder = dir.path().string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0 || ::dup2(error_fd, 2) < 0) ::_exit(126);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessFiles, AFifoAsVariableFileLetsTheTimeLimitEndTheRun) {
    ScratchDir dir;
    write_file(dir / "COURSE.VRC", looping_course({"MN$=\"PIPE\"", "dGN", "dPN"}));
    const std::string fifo = (dir / "PIPE.VAR").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string errors = (dir / "errors.txt").string();
    const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(run_player(dir, {"--headless", "--time-limit", "6000", "COURSE.VRC"}, fd), 124);
    ::close(fd);
    EXPECT_EQ(read_file(errors),
              "vorlane: C:\\PIPE.VAR not saved: the file there cannot be written\n"
              "vorlane: time limit reached\n");
    struct stat st {};
    EXPECT_TRUE(::lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

TEST(HeadlessFiles, AnErrorStreamNobodyReadsKeepsTheExitCodeAndTheFiles) {
    const struct {
        const char* what;
        const char* course;  // written as COURSE.VRC, or none
        std::vector<std::string> args;
        int exit_code;
    } cases[] = {
        {"the time limit ends the run", "loop", {"--time-limit", "5000", "COURSE.VRC"}, 124},
        {"the course is missing", nullptr, {"NOWHERE.VRC"}, 1},
        {"a save fails on the way", "save", {"--time-limit", "5000", "COURSE.VRC"}, 124},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        if (c.course)
            write_file(dir / "COURSE.VRC",
                       looping_course(std::string(c.course) == "save"
                                          ? std::vector<std::string>{"MN$=\"X\\\"", "dPN"}
                                          : std::vector<std::string>{}));
        std::vector<std::string> args{"--headless", "--screenshot", "end.png", "--audio",
                                      "end.wav"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        ::close(fds[0]);  // nobody reads what the player says
        EXPECT_EQ(run_player(dir, args, fds[1]), c.exit_code);
        ::close(fds[1]);
        EXPECT_EQ(read_file(dir / "end.png").substr(0, 4), "\x89PNG");
        EXPECT_EQ(read_file(dir / "end.wav").substr(0, 4), "RIFF");
    }
}

}  // namespace
}  // namespace vorlane
