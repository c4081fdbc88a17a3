#pragma once
// The PC speaker: channel 2 of the interval timer (ports 0x42, 0x43) and the gate and
// data bits of port 0x61. Every change is recorded against player time, so a host can
// play it live or write the whole run as a sound file.
#include <cstdint>
#include <vector>

namespace vorlane {

class Machine;

// What the speaker does from `at_us` on, until the next change.
struct SpeakerChange {
    uint64_t at_us = 0;
    uint32_t divisor = 0;   // timer count (0 means 65536)
    bool sounding = false;  // gate and data bits both on
};

class Speaker {
public:
    static constexpr double kTimerHz = 1193182.0;

    explicit Speaker(Machine& m);

    void port_write(uint16_t port, uint8_t value);
    uint8_t port_read(uint16_t port) const;

    // True while the square wave reaches the speaker.
    bool sounding() const { return (port61_ & 3) == 3; }
    double frequency_hz() const;
    // Every change of the run, unless a live consumer takes them.
    const std::vector<SpeakerChange>& changes() const { return changes_; }
    // For a host that plays the speaker as it goes: the changes since the last take,
    // which leave changes(), so that a long run keeps only what is not yet played.
    std::vector<SpeakerChange> take_changes();

private:
    void record();

    Machine& m_;
    uint8_t port61_ = 0x30;
    uint8_t control_ = 0;
    uint16_t divisor_ = 0;
    uint16_t latch_ = 0;
    bool high_byte_next_ = false;
    std::vector<SpeakerChange> changes_;
    SpeakerChange last_;  // the latest change, taken or not
    bool any_ = false;
};

}  // namespace vorlane
