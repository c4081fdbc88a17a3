#pragma once
// DOS memory allocation in paragraphs, over the free part of conventional memory.
#include <cstdint>

namespace vorlane {

class Machine;

class DosHeap {
public:
    explicit DosHeap(Machine& m);
    // Segment of a new block of at least `bytes` bytes, or 0 when it does not fit.
    uint16_t allocate(uint32_t bytes);
    // Gives a block back; false when seg is not the start of an allocated block.
    bool release(uint16_t seg);
    uint32_t largest_free_bytes() const;

private:
    Machine& m_;
};

}  // namespace vorlane
