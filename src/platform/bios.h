#pragma once
// BIOS services the player uses: the keyboard buffer of 16-bit key words
// (scan code << 8 | character), the video-mode byte at 0040:0049, the clock.
#include <cstdint>

namespace vorlane {

class Machine;

class Bios {
public:
    explicit Bios(Machine& m);
    // Function 1: the waiting key word without removing it; 0 when none waits.
    // (A waiting key word of 0, as Ctrl+Break leaves, is reported through has_key.)
    bool key_waiting(uint16_t& word);
    // Function 0: removes and returns the next key word, waiting when none is there.
    uint16_t read_key();
    // The host puts keys here; false when the 16-key buffer is full.
    bool push_key(uint16_t word);

    uint8_t video_mode_byte();
    void set_video_mode_byte(uint8_t mode);

    // Milliseconds since start (polls the host).
    int32_t clock_ms();

private:
    Machine& m_;
};

}  // namespace vorlane
