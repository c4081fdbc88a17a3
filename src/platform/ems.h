#pragma once
// The expanded-memory manager behind interrupt 0x67: functions 0x40-0x48.
//
// The page frame is four 16 KB physical pages at D000:0000 in the flat address space.
// Logical pages live in the manager's own store; mapping one copies the frame page's
// bytes back to the logical page they belong to and the new logical page's bytes in,
// so the frame is always plain RAM and pointers into it stay valid across mappings.
#include <array>
#include <cstdint>
#include <vector>

namespace vorlane {

class Machine;

// The registers one interrupt 0x67 call reads and writes.
struct EmsRegisters {
    uint16_t ax = 0;
    uint16_t bx = 0;
    uint16_t dx = 0;
};

// Status codes in AH, as managers of this kind report them.
namespace ems_code {
constexpr uint8_t kOk = 0x00;
constexpr uint8_t kBadHandle = 0x83;
constexpr uint8_t kBadFunction = 0x84;
constexpr uint8_t kNoHandles = 0x85;
constexpr uint8_t kContextHeld = 0x86;    // release while a saved mapping is held
constexpr uint8_t kMoreThanTotal = 0x87;  // more pages asked for than exist
constexpr uint8_t kMoreThanFree = 0x88;   // more pages asked for than are free
constexpr uint8_t kZeroPages = 0x89;
constexpr uint8_t kBadLogicalPage = 0x8A;
constexpr uint8_t kBadPhysicalPage = 0x8B;
constexpr uint8_t kAlreadySaved = 0x8D;
constexpr uint8_t kNothingSaved = 0x8E;
}  // namespace ems_code

class Ems {
public:
    static constexpr uint16_t kFrameSegment = 0xD000;
    static constexpr uint32_t kFrameAddress = uint32_t(kFrameSegment) << 4;
    static constexpr uint32_t kPageSize = 16384;
    static constexpr int kPhysicalPages = 4;
    static constexpr uint32_t kFrameSize = kPageSize * kPhysicalPages;
    static constexpr int kHandles = 255;  // handle 0 belongs to the system, never given out
    static constexpr uint8_t kVersion = 0x40;
    static constexpr uint16_t kUnmapPage = 0xFFFF;  // logical page that unmaps a frame page

    explicit Ems(Machine& m);

    // One interrupt 0x67 call. Without a manager (null vector, or a vector at an IRET)
    // nothing answers and every register keeps its value.
    void interrupt(EmsRegisters& r);

    // A manager is installed (the host's choice).
    bool present() const;
    uint16_t total_pages() const;
    uint16_t free_pages() const;

private:
    struct Mapping {
        int handle = -1;  // -1: nothing mapped
        uint16_t page = 0;
        bool operator==(const Mapping&) const = default;
    };
    struct Handle {
        bool open = false;
        uint16_t pages = 0;
        std::vector<uint8_t> store;  // pages * kPageSize bytes
        bool saved = false;
        std::array<Mapping, kPhysicalPages> context;
    };

    uint8_t allocate(uint16_t count, uint16_t& handle);
    uint8_t map(int handle, uint16_t logical, uint8_t physical);
    uint8_t release(int handle);
    uint8_t save(int handle);
    uint8_t restore(int handle);
    bool valid(int handle) const;
    // Moves physical page k's bytes back to its logical page and shows `to` instead.
    void show(int k, Mapping to);
    uint8_t* frame_page(int k);
    uint8_t* logical_bytes(Mapping at);

    Machine& m_;
    std::vector<Handle> handles_ = std::vector<Handle>(kHandles);
    std::array<Mapping, kPhysicalPages> frame_;
    uint32_t allocated_ = 0;  // pages held by open handles
};

}  // namespace vorlane
