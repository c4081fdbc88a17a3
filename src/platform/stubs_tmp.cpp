// Placeholder bodies so the tree links while the pieces are written.
#include "platform/machine.h"

namespace vorlane {

// Whole milliseconds, rounded down: 1999 microseconds give 1.
int32_t Clock::ms() const { return int32_t(now_us_ / 1000); }
Video::Video(Machine& m) : m_(m) {}
uint8_t Video::cpu_read(uint32_t) { return 0; }
void Video::cpu_write(uint32_t, uint8_t) {}
void Video::port_write(uint16_t, uint8_t) {}
uint8_t Video::port_read(uint16_t) { return 0; }
// Reports a fixed 720 by 400 picture, all black, at three bytes per pixel: 864000 bytes.
void Video::render_rgb(std::vector<uint8_t>& out, int& w, int& h) { w = 720; h = 400; out.assign(size_t(w) * h * 3, 0); }
Memory::Memory(Machine& m) : m_(m), bytes_(kSize) {}
// Addresses from kSize up read as 0 and are not wrapped; write8 ignores them likewise.
uint8_t Memory::read8(uint32_t a) { return a < kSize ? bytes_[a] : 0; }
void Memory::write8(uint32_t a, uint8_t v) { if (a < kSize) bytes_[a] = v; }
// Each byte is checked separately, so a word at 0xFFFFF has its high byte 0.
uint16_t Memory::read16(uint32_t a) { return uint16_t(read8(a) | read8(a + 1) << 8); }
void Memory::write16(uint32_t a, uint16_t v) { write8(a, uint8_t(v)); write8(a + 1, uint8_t(v >> 8)); }
// Gives a pointer when the range ends at or below 0xA0000, where video memory starts.
uint8_t* Memory::ram(uint32_t a, uint32_t len) { return a + len <= 0xA0000 ? &bytes_[a] : nullptr; }
DosHeap::DosHeap(Machine& m) : m_(m) {}
// Returns 0 for every size, in line with largest_free_bytes reporting nothing free.
uint16_t DosHeap::allocate(uint32_t) { return 0; }
bool DosHeap::release(uint16_t) { return false; }
uint32_t DosHeap::largest_free_bytes() const { return 0; }
Dos::Dos(Machine& m) : m_(m) {}
Bios::Bios(Machine& m) : m_(m) {}
Vectors::Vectors(Machine& m) : m_(m) {}
MouseDriver::MouseDriver(Machine& m) : m_(m) {}
Ems::Ems(Machine& m) : m_(m) {}
Speaker::Speaker(Machine& m) : m_(m) {}
Gfx::Gfx(Machine& m) : m_(m) {}

}  // namespace vorlane
