/*
 * Runs external programs for tests: a private X server, children with redirected output, and shell
 * commands. Starting the server sets DISPLAY in this process, so it has to come before any child
 * or window search that should use that display. The two process classes each own one process id,
 * and their destructors end and reap whatever is still running. Window search and the program
 * check both go through the shell command helper and judge its output or exit status.
 */
#include "frontend/xvfb.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

extern char** environ;

namespace vorlane {

Xvfb::~Xvfb() {
    // The guard matters: kill with -1 would signal every process this user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool Xvfb::start(std::string& why) {
    if (!have_program("Xvfb")) {
        why = "Xvfb is not installed (Debian package xvfb)";
        return false;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        why = "no pipe";
        return false;
    }
    std::string fd_text = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb",         "-displayfd", fd_text, "-screen", "0",
                                     "1280x1024x24", "-nolisten",  "tcp",   "-noreset"};
    std::vector<char*> argv;
    // These pointers refer into args, which must stay unchanged until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        // Leaves nothing for the destructor to signal.
        pid_ = -1;
        ::close(fds[0]);
        why = "Xvfb could not be started";
        return false;
    }
    // The server writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0) {
        char c;
        // The parent's write end is already closed, so a server that exits early gives end of file
        // here instead of using up the timeout.
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    // pid_ stays set on this path, so the destructor still ends the server.
    if (number.empty()) {
        why = "Xvfb did not start within 10 s";
        return false;
    }
    display_ = std::atoi(number.c_str());
    std::string name = ":" + number;
    ::setenv("DISPLAY", name.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    return true;
}

Child::~Child() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool Child::start(const std::string& folder, const std::vector<std::string>& args,
                  const std::string& out_file, const std::string& err_file) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both files are opened before chdir, so relative output paths resolve in the caller's
        // directory, but a relative argv[0] resolves in folder. _exit skips the exit handlers and
        // stdio buffers copied from the parent; wait() then reports 127.
        if (out < 0 || err < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return true;
}

int Child::wait(int timeout_ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int status = 0;
        pid_t done = pid_ > 0 ? ::waitpid(pid_, &status, WNOHANG) : -1;
        if (done == pid_) {
            // The id is reaped and may be reused, so the destructor must not signal it.
            pid_ = -1;
            // A child killed by SIGKILL (9) gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (done < 0) return -1;
        // pid_ is kept on timeout, so the caller can wait again or let the destructor kill the
        // child.
        if (std::chrono::steady_clock::now() >= end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string run_command(const std::string& command, bool& ok) {
    std::string out;
    FILE* f = ::popen(command.c_str(), "r");
    if (!f) {
        ok = false;
        return out;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    int status = ::pclose(f);
    // A shell ended by a signal counts as failure too.
    ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}

unsigned long find_window(const std::string& title, int timeout_ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    std::string before;
    do {
        bool ok = false;
        // The pipeline's status is that of tail, so a search without a match shows up as empty
        // output, not as ok being false.
        std::string id = run_command(
            "xdotool search --onlyvisible --name '" + title + "' 2>/dev/null | tail -n1", ok);
        if (!id.empty()) {
            run_command("xdotool getwindowname " + id + " >/dev/null 2>&1", ok);
            if (!ok) id.clear();
        }
        // The same window twice in a row: not one that is about to be replaced.
        if (!id.empty() && id == before) return std::stoul(id);
        // An empty result is stored too, so the two sightings must come from consecutive rounds.
        // With a timeout of 100 ms or less there is only one round, and the result is 0.
        before = id;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < until);
    return 0;
}

bool have_program(const char* name) {
    bool ok = false;
    run_command(std::string("command -v ") + name + " >/dev/null 2>&1", ok);
    return ok;
}

}  // namespace vorlane
