/*
 * Routes each byte access either to the video hardware or to a flat 1 MB array, after wrapping the
 * address. Word accesses are built from two byte accesses, low byte first, so each half is wrapped
 * and routed separately.
 */
#include "platform/memory.h"

#include "platform/machine.h"

namespace vorlane {

namespace {
bool is_video(uint32_t a) {
    return a >= Memory::kVideoStart && a < Memory::kVideoEnd;
}
}  // namespace

Memory::Memory(Machine& m) : m_(m), bytes_(kSize) {}

uint8_t Memory::read8(uint32_t a) {
    a &= kSize - 1;
    return is_video(a) ? m_.video.cpu_read(a) : bytes_[a];
}

void Memory::write8(uint32_t a, uint8_t v) {
    a &= kSize - 1;
    if (is_video(a))
        m_.video.cpu_write(a, v);
    else
        bytes_[a] = v;
}

uint16_t Memory::read16(uint32_t a) {
    return uint16_t(read8(a) | read8(a + 1) << 8);
}

void Memory::write16(uint32_t a, uint16_t v) {
    write8(a, uint8_t(v));
    write8(a + 1, uint8_t(v >> 8));
}

uint8_t* Memory::ram(uint32_t a, uint32_t len) {
    // Summed in 64 bits so a huge length cannot wrap past the check.
    uint64_t end = uint64_t(a) + len;
    if (end > kSize) return nullptr;
    bool below = end <= kVideoStart;
    bool above = a >= kVideoEnd;
    return (below || above) ? bytes_.data() + a : nullptr;
}

}  // namespace vorlane
