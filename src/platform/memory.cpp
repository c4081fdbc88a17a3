#include "platform/memory.h"

#include "platform/machine.h"

namespace vorlane {

Memory::Memory(Machine& m) : m_(m), bytes_(kSize) {}
uint8_t Memory::read8(uint32_t a) { return a < kSize ? bytes_[a] : 0; }
void Memory::write8(uint32_t a, uint8_t v) { if (a < kSize) bytes_[a] = v; }
uint16_t Memory::read16(uint32_t a) { return uint16_t(read8(a) | read8(a + 1) << 8); }
void Memory::write16(uint32_t a, uint16_t v) { write8(a, uint8_t(v)); write8(a + 1, uint8_t(v >> 8)); }
uint8_t* Memory::ram(uint32_t a, uint32_t len) {
    if ((len <= 0xA0000 && a <= 0xA0000 - len) || m_.ems.frame_holds(a, len)) return &bytes_[a];
    return nullptr;
}

}  // namespace vorlane
