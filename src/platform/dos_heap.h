#pragma once
// DOS memory allocation in paragraphs, over the free part of conventional memory
// (MachineConfig::free_kb, just below the 640 KB line). As under DOS, every block
// is preceded by a one-paragraph arena header, allocation is first fit, and
// neighbouring free blocks merge, so allocations can fail for real.
#include <cstdint>
#include <vector>

namespace vorlane {

class Machine;

class DosHeap {
public:
    static constexpr uint16_t kTopSegment = 0xA000;  // the 640 KB line

    explicit DosHeap(Machine& m);
    // Segment of a new block of at least `bytes` bytes, or 0 when it does not fit.
    uint16_t allocate(uint32_t bytes);
    // Gives a block back; false when seg is not the start of an allocated block.
    bool release(uint16_t seg);
    // Grows or shrinks a block in place; false (nothing changed) when it cannot.
    bool resize(uint16_t seg, uint32_t bytes);
    uint32_t largest_free_bytes() const;
    // Bytes of the block at seg, 0 when seg is not an allocated block.
    uint32_t block_bytes(uint16_t seg) const;
    uint16_t first_segment() const { return base_; }

private:
    struct Arena {
        uint16_t header;      // segment of the arena header; the block starts one later
        uint32_t paragraphs;  // size of the block, without its header
        bool used;
    };
    int find(uint16_t seg) const;
    void merge_free();

    Machine& m_;
    uint16_t base_;
    std::vector<Arena> arenas_;  // in address order, covering base_ to kTopSegment
};

}  // namespace vorlane
