#pragma once
// The emulated PC that the player runs on: memory, DOS, BIOS, ports, video hardware,
// mouse driver, expanded memory, speaker. One Machine per run; no globals.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/dos_heap.h"
#include "platform/ems.h"
#include "platform/gfx.h"
#include "platform/host.h"
#include "platform/memory.h"
#include "platform/mouse_driver.h"
#include "platform/speaker.h"
#include "platform/vectors.h"
#include "platform/video.h"

namespace vorlane {

enum class AdapterKind { Vga, Ega, Cga, Hercules, None };
enum class DriverPresence { Installed, NullVector, IretVector };

// Everything the host decides about the PC before it starts.
struct MachineConfig {
    uint32_t free_kb = 560;  // conventional memory free for the player
    AdapterKind adapter = AdapterKind::Vga;
    DriverPresence mouse = DriverPresence::Installed;
    DriverPresence ems = DriverPresence::Installed;
    uint16_t ems_pages = 64;
    ClockKind clock = ClockKind::Tick;
    // DOS date and time at start as seconds since 1970-01-01 00:00:00 local civil
    // time (no time zone); -1: the host's local time.
    int64_t start_epoch_seconds = -1;
    bool allow_exec = false;
};

class Machine {
public:
    Machine(const MachineConfig& config, Host& host);
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    MachineConfig config;
    Host& host;
    Clock clock;
    Video video;
    Memory memory;
    DosHeap heap;
    Dos dos;
    Bios bios;
    Vectors vectors;
    MouseDriver mouse;
    Ems ems;
    Speaker speaker;
    Gfx gfx;

    // A read of the clock or a look at keyboard or mouse: the host's on_poll, or only
    // the clock's step while the host has said that nothing is due.
    void poll(PollKind kind) {
        const uint64_t step = kind == PollKind::Clock ? host.quiet.clock_step_us
                                                      : host.quiet.poll_step_us;
        if (clock.now_us() + step < host.quiet.until_us) {
            clock.advance_us(step);
        } else {
            host.on_poll(*this, kind);
        }
    }

    // Port I/O as the player's direct register code does it.
    void out8(uint16_t port, uint8_t value);
    void out16(uint16_t port, uint16_t value);  // low byte to port, high byte to port + 1
    uint8_t in8(uint16_t port);

private:
    void power_on();
};

}  // namespace vorlane
