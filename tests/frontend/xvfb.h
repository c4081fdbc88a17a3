#pragma once
// A private X server (Debian's Xvfb) for tests that open real windows. The server
// picks a free display itself; DISPLAY is set for this process and its children.
#include <sys/types.h>

#include <string>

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

// Runs a shell command; its standard output, or nullopt-like empty with ok false.
std::string run_command(const std::string& command, bool& ok);

// Whether a program is on PATH.
bool have_program(const char* name);

}  // namespace vorlane
