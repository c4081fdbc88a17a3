#pragma once
// Interrupt vectors, as far as the player looks at them: a service is present when
// its vector is not null and does not point at an IRET byte. The table lives at
// 0000:0000 in emulated memory, four bytes per vector (offset, then segment).
#include <cstdint>

namespace vorlane {

class Machine;

class Vectors {
public:
    static constexpr uint8_t kIret = 0xCF;
    // Where the built-in services "live", so that their vectors point at real code.
    static constexpr uint32_t kIretStub = 0xF000FF53;    // the BIOS's dummy IRET
    static constexpr uint32_t kMouseEntry = 0xF1000000;  // mouse driver entry
    static constexpr uint32_t kEmsEntry = 0xF2000012;    // EMM entry; device name at :000A
    static constexpr uint32_t kCriticalErrorEntry = 0xF3000000;

    explicit Vectors(Machine& m);
    uint32_t get(uint8_t number);  // segment << 16 | offset
    void set(uint8_t number, uint32_t far_address);
    bool installed(uint8_t number);  // vector_installed

    // Fills the table at power-on: every vector at the dummy IRET, the mouse driver
    // (0x33) and the expanded-memory manager (0x67) as the machine's configuration
    // says (installed, null or pointing at an IRET).
    void power_on();

private:
    Machine& m_;
};

// The linear address a far pointer (segment << 16 | offset) names.
inline uint32_t far_linear(uint32_t far_address) {
    return ((far_address >> 16) << 4) + (far_address & 0xFFFF);
}

}  // namespace vorlane
