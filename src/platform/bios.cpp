/*
 * Keys wait in a ring that push_key fills and read_key empties, oldest first; waiting and clock
 * reads poll the host so that it can act meanwhile.
 */
#include "platform/bios.h"

#include "platform/machine.h"

namespace vorlane {

Bios::Bios(Machine& m) : m_(m) {}

bool Bios::key_waiting(uint16_t& word) {
    m_.poll(PollKind::Keyboard);
    return peek_key(word);
}

uint16_t Bios::read_key() {
    while (count_ == 0) m_.poll(PollKind::KeyWait);
    uint16_t word = keys_[head_];
    head_ = (head_ + 1) % kKeyBufferWords;
    --count_;
    return word;
}

bool Bios::push_key(uint16_t word) {
    if (count_ == kKeyBufferWords) return false;
    // With head_ 14 and count_ 3 the word goes to slot 1.
    keys_[(head_ + count_) % kKeyBufferWords] = word;
    ++count_;
    return true;
}

uint8_t Bios::video_mode_byte() {
    return m_.memory.read8(kVideoModeByte);
}

void Bios::set_video_mode_byte(uint8_t mode) {
    m_.memory.write8(kVideoModeByte, mode);
}

int32_t Bios::clock_ms() {
    m_.poll(PollKind::Clock);
    return m_.clock.ms();
}

}  // namespace vorlane
