#pragma once
// A private X server (Debian's Xvfb) for tests that open real windows. The server
// picks a free display itself; DISPLAY is set for this process and its children.
#include <sys/types.h>

#include <string>
#include <vector>

namespace vorlane {

class Xvfb {
public:
    Xvfb() = default;
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // False with a reason when no server could be started.
    bool start(std::string& why);
    int display() const { return display_; }

private:
    pid_t pid_ = -1;
    int display_ = -1;
};

// A child process started in a folder, its output into files there.
class Child {
public:
    Child() = default;
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool start(const std::string& folder, const std::vector<std::string>& args,
               const std::string& out_file, const std::string& err_file);
    // The exit code (128 + signal when killed); -1 when it is still running after
    // timeout_ms.
    int wait(int timeout_ms);

private:
    pid_t pid_ = -1;
};

// Runs a shell command; its standard output, or nullopt-like empty with ok false.
std::string run_command(const std::string& command, bool& ok);

// The X id of a shown window whose title matches the extended regular expression
// `title`, 0 when none shows within timeout_ms. It looks until it finds the same
// window twice in a row, and that window still answers: SDL may replace its first
// window while it starts, and a search that meets a window going away fails.
unsigned long find_window(const std::string& title, int timeout_ms = 10000);

// Whether a program is on PATH.
bool have_program(const char* name);

}  // namespace vorlane
