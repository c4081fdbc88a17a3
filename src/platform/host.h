#pragma once
// What the emulated PC asks of its host: how time passes and input arrives
// (headless: virtual time and an input script; window: real time and events),
// and the host's files and programs.
#include <cstdint>

namespace vorlane {

class Machine;
class HostFiles;

enum class PollKind { Clock, Keyboard, Mouse };

class Host {
public:
    virtual ~Host() = default;
    // Called each time the player reads the clock or polls keyboard or mouse. The
    // host lets time pass, delivers due input into the BIOS and mouse driver, and
    // may present a frame.
    virtual void on_poll(Machine& m, PollKind kind) = 0;
    virtual HostFiles& files() = 0;
};

}  // namespace vorlane
