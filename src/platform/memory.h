#pragma once
// The real-mode address space: conventional memory, video memory at A000-BFFF
// (through the video hardware), the BIOS data area, the EMS page frame and ROM.
#include <cstdint>
#include <vector>

namespace vorlane {

class Machine;

inline uint32_t linear(uint16_t segment, uint16_t offset) {
    return (uint32_t(segment) << 4) + offset;
}

class Memory {
public:
    static constexpr uint32_t kSize = 0x100000;
    static constexpr uint32_t kVideoStart = 0xA0000;  // A000:0000
    static constexpr uint32_t kVideoEnd = 0xC0000;    // one past BFFF:000F

    explicit Memory(Machine& m);

    // Addresses wrap at 1 MB as on an 8086.
    uint8_t read8(uint32_t address);
    void write8(uint32_t address, uint8_t value);
    uint16_t read16(uint32_t address);
    void write16(uint32_t address, uint16_t value);

    // Plain RAM (conventional memory, BIOS data, EMS frame) as bytes, for buffers the
    // player owns. Null when [address, address + length) is not all plain RAM.
    uint8_t* ram(uint32_t address, uint32_t length);

private:
    Machine& m_;
    std::vector<uint8_t> bytes_;
};

}  // namespace vorlane
