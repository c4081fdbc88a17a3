#pragma once
// What the emulated PC asks of its host: how time passes and input arrives
// (headless: virtual time and an input script; window: real time and events),
// the host's files and programs, and the process's error stream.
#include <cstdint>
#include <string_view>

namespace vorlane {

class Machine;
class HostFiles;

// KeyWait: a keyboard poll from inside a wait for a key (a BIOS read that found the
// buffer empty), which a host on real time may answer by sleeping until input comes.
enum class PollKind { Clock, Keyboard, Mouse, KeyWait };

// Polls that need nothing of the host for a while: a host on virtual time says how far
// each kind of poll moves the clock, and before which time no poll finds anything to
// do (no input due, no limit reached). Until then the machine moves its clock itself
// and does not call the host. until_us 0: every poll goes to the host.
struct QuietPolls {
    uint64_t until_us = 0;
    uint64_t clock_step_us = 0;  // a read of the clock
    uint64_t poll_step_us = 0;   // a look at the keyboard or the mouse
};

class Host {
public:
    virtual ~Host() = default;
    // Called each time the player reads the clock or polls keyboard or mouse. The
    // host lets time pass, delivers due input into the BIOS and mouse driver, and
    // may present a frame. It may throw to end the run (a time limit, a closed
    // window); player code lets such exceptions pass.
    virtual void on_poll(Machine& m, PollKind kind) = 0;
    // Set by the host only; read by Machine::poll.
    QuietPolls quiet;
    virtual HostFiles& files() = 0;
    // The process's standard error stream, bytes unchanged.
    virtual void write_stderr(std::string_view bytes) = 0;
    // Tells the person at the player something the course does not see (a save that
    // failed): one line of text, without a line end.
    virtual void notice(std::string_view text) { (void)text; }
    // Called once when the player ends, while the course's last screen is still
    // shown (before shutdown goes back to text mode).
    virtual void before_shutdown(Machine&) {}
};

}  // namespace vorlane
