/*
 * Hands out segments from a list of arenas that lie end to end in address order, each one header
 * paragraph followed by its block. Allocating splits a free arena, and releasing marks it free and
 * merges neighbours, so two free arenas do not stay side by side. Only the bookkeeping is kept
 * here; no header is written to the machine's memory.
 */
#include "platform/dos_heap.h"

#include <algorithm>

#include "platform/machine.h"

namespace vorlane {

namespace {
constexpr uint32_t kMaxFreeKb = 600;  // DOS and the program itself sit below
uint32_t paragraphs_for(uint32_t bytes) {
    // The sum is done in 64 bits, as a count near 4 GB would wrap. 17 bytes take 2 paragraphs.
    return (uint64_t(bytes) + 15) / 16;
}
}  // namespace

DosHeap::DosHeap(Machine& m) : m_(m) {
    uint32_t kb = std::min(m_.config.free_kb, kMaxFreeKb);
    // A KB is 64 paragraphs: 600 KB gives 0xA000 - 38400 = 0x0A00. One of those paragraphs goes to
    // the first header.
    base_ = uint16_t(kTopSegment - kb * 64);
    if (kb > 0) arenas_.push_back({base_, kb * 64 - 1, false});
}

int DosHeap::find(uint16_t seg) const {
    for (size_t i = 0; i < arenas_.size(); ++i)
        if (arenas_[i].used && uint32_t(arenas_[i].header) + 1 == seg) return int(i);
    return -1;
}

void DosHeap::merge_free() {
    for (size_t i = 0; i + 1 < arenas_.size();) {
        if (!arenas_[i].used && !arenas_[i + 1].used) {
            // The extra 1 is the absorbed arena's header. The index stays put after a merge, so a
            // whole run of free arenas folds into one.
            arenas_[i].paragraphs += arenas_[i + 1].paragraphs + 1;
            arenas_.erase(arenas_.begin() + i + 1);
        } else {
            ++i;
        }
    }
}

uint16_t DosHeap::allocate(uint32_t bytes) {
    uint32_t need = paragraphs_for(bytes);
    if (need == 0) need = 1;
    for (size_t i = 0; i < arenas_.size(); ++i) {
        Arena& a = arenas_[i];
        if (a.used || a.paragraphs < need) continue;
        if (a.paragraphs > need) {
            // Split: the rest keeps a header of its own.
            Arena rest{uint16_t(a.header + 1 + need), a.paragraphs - need - 1, false};
            a.paragraphs = need;
            a.used = true;
            // Taken before the insert, which may move the vector's storage and leave `a` dangling.
            uint16_t seg = uint16_t(a.header + 1);
            arenas_.insert(arenas_.begin() + i + 1, rest);
            return seg;
        }
        a.used = true;
        return uint16_t(a.header + 1);
    }
    return 0;
}

bool DosHeap::release(uint16_t seg) {
    int i = find(seg);
    if (i < 0) return false;
    arenas_[i].used = false;
    merge_free();
    return true;
}

bool DosHeap::resize(uint16_t seg, uint32_t bytes) {
    int i = find(seg);
    if (i < 0) return false;
    uint32_t need = std::max<uint32_t>(paragraphs_for(bytes), 1);
    Arena& a = arenas_[i];
    uint32_t room = a.paragraphs;
    bool next_free = size_t(i) + 1 < arenas_.size() && !arenas_[i + 1].used;
    // A block of 4 with a free 5 behind it has room for 4 + 5 + 1 = 10; resized to 6, it leaves a
    // free block of 3 after the new header.
    if (next_free) room += arenas_[i + 1].paragraphs + 1;
    if (need > room) return false;
    if (next_free) arenas_.erase(arenas_.begin() + i + 1);
    if (room > need) {
        arenas_[i].paragraphs = need;
        Arena rest{uint16_t(arenas_[i].header + 1 + need), room - need - 1, false};
        arenas_.insert(arenas_.begin() + i + 1, rest);
        merge_free();
    } else {
        arenas_[i].paragraphs = room;
    }
    return true;
}

uint32_t DosHeap::largest_free_bytes() const {
    uint32_t best = 0;
    for (const Arena& a : arenas_)
        if (!a.used) best = std::max(best, a.paragraphs * 16);
    return best;
}

uint32_t DosHeap::block_bytes(uint16_t seg) const {
    int i = find(seg);
    return i < 0 ? 0 : arenas_[i].paragraphs * 16;
}

}  // namespace vorlane
