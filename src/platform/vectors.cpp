/*
 * Reads and writes the emulated interrupt table and decides whether a service counts as present.
 * power_on() has to run before installed() can give a useful answer, because it plants both the
 * vectors and the bytes they point at.
 */
#include "platform/vectors.h"

#include <cstring>

#include "platform/machine.h"

namespace vorlane {

namespace {
constexpr uint8_t kFarReturn = 0xCB;  // what the built-in entries hold: not an IRET

uint32_t for_presence(DriverPresence presence, uint32_t entry) {
    switch (presence) {
        case DriverPresence::Installed:
            return entry;
        case DriverPresence::NullVector:
            return 0;
        case DriverPresence::IretVector:
            return Vectors::kIretStub;
    }
    return 0;
}
}  // namespace

Vectors::Vectors(Machine& m) : m_(m) {}

uint32_t Vectors::get(uint8_t n) {
    uint32_t a = uint32_t(n) * 4;
    return uint32_t(m_.memory.read16(a + 2)) << 16 | m_.memory.read16(a);
}

void Vectors::set(uint8_t n, uint32_t far_address) {
    uint32_t a = uint32_t(n) * 4;
    m_.memory.write16(a, uint16_t(far_address));
    m_.memory.write16(a + 2, uint16_t(far_address >> 16));
}

bool Vectors::installed(uint8_t n) {
    uint32_t v = get(n);
    // The null test comes first, so a zero vector never leads to a read of the table's own first
    // byte.
    return v != 0 && m_.memory.read8(far_linear(v)) != kIret;
}

void Vectors::power_on() {
    Memory& mem = m_.memory;
    mem.write8(far_linear(kIretStub), kIret);
    mem.write8(far_linear(kMouseEntry), kFarReturn);
    mem.write8(far_linear(kEmsEntry), kFarReturn);
    mem.write8(far_linear(kCriticalErrorEntry), kFarReturn);
    // Programs find an expanded-memory manager by its device name in the segment
    // its vector points into.
    const char name[] = "EMMXXXX0";
    // Segment F200 starts at linear F2000, so the name fills F200A to F2011 and ends just before
    // the entry byte at F2012.
    uint32_t name_at = far_linear(kEmsEntry & 0xFFFF0000) + 0x0A;
    for (size_t i = 0; i < std::strlen(name); ++i) mem.write8(name_at + i, uint8_t(name[i]));

    // This loop covers 0x33 and 0x67 too, so their configured values must be set after it.
    for (int n = 0; n < 256; ++n) set(uint8_t(n), kIretStub);
    set(0x33, for_presence(m_.config.mouse, kMouseEntry));
    set(0x67, for_presence(m_.config.ems, kEmsEntry));
}

}  // namespace vorlane
