#pragma once
// BIOS services the player uses: the keyboard buffer of 16-bit key words
// (scan code << 8 | character), the video-mode byte at 0040:0049, the clock.
#include <array>
#include <cstdint>

namespace vorlane {

class Machine;

class Bios {
public:
    static constexpr int kKeyBufferWords = 16;
    static constexpr uint32_t kVideoModeByte = 0x449;  // 0040:0049

    explicit Bios(Machine& m);
    // Function 1: true when a key waits, its word in `word` without removing it.
    // A waiting key word of 0 (as Ctrl+Break leaves) gives true with word 0.
    // Polls the host first.
    bool key_waiting(uint16_t& word);
    // The same without polling the host (after a poll of its own).
    bool peek_key(uint16_t& word) const {
        word = count_ > 0 ? keys_[head_] : 0;
        return count_ > 0;
    }
    // Function 0: removes and returns the next key word, waiting (polling the host)
    // while none is there.
    uint16_t read_key();
    // The host puts keys here; false when the buffer is full (the key is lost, as
    // when the real buffer overflows).
    bool push_key(uint16_t word);
    int keys_waiting() const { return count_; }
    void clear_keys() { count_ = 0; }

    uint8_t video_mode_byte();
    void set_video_mode_byte(uint8_t mode);

    // Milliseconds since start (polls the host).
    int32_t clock_ms();

private:
    Machine& m_;
    std::array<uint16_t, kKeyBufferWords> keys_{};
    int head_ = 0;
    int count_ = 0;
};

}  // namespace vorlane
