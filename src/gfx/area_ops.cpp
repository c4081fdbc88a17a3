/*
 * Combines runs of bytes or 16-bit words by copy, AND, OR or XOR, either in plain memory or
 * through the emulated PC's bus. Each entry point rejects an unknown operation before its loop, so
 * the bus sees no access at all in that case. Elements are finished one at a time from the lowest
 * address up, so a later read in an overlapping run meets bytes already changed.
 */
#include "gfx/area_ops.h"

#include "platform/memory.h"

namespace vorlane {
namespace {

template <typename T>
bool combine(T& d, T s, int operation) {
    switch (operation) {
        case kBlockCopy:
            d = s;
            return true;
        case kBlockAnd:
            d = T(d & s);
            return true;
        case kBlockOr:
            d = T(d | s);
            return true;
        case kBlockXor:
            d = T(d ^ s);
            return true;
    }
    return false;
}

bool known(int operation) {
    return operation >= kBlockCopy && operation <= kBlockXor;
}

}  // namespace

void fill_op_bytes(uint8_t* destination, uint8_t value, int operation, size_t count) {
    if (!destination || !known(operation)) return;
    for (size_t k = 0; k < count; ++k) combine(destination[k], value, operation);
}

void block_op_bytes(uint8_t* destination, const uint8_t* source, int operation, size_t count) {
    if (!destination || !source || !known(operation)) return;
    for (size_t k = 0; k < count; ++k) combine(destination[k], source[k], operation);
}

void block_op_bytes(Memory& memory, uint32_t destination, uint32_t source, int operation,
                    uint32_t count) {
    if (!known(operation)) return;
    for (uint32_t k = 0; k < count; ++k) {
        // A copy leaves the destination unread: the source read is then the sole read per byte,
        // and the latches it loads serve the write that follows.
        uint8_t d = operation == kBlockCopy ? 0 : memory.read8(destination + k);
        combine(d, memory.read8(source + k), operation);
        memory.write8(destination + k, d);
    }
}

void block_op_words(Memory& memory, uint32_t destination, uint32_t source, int operation,
                    uint32_t count) {
    if (!known(operation)) return;
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t at = 2 * k;
        uint16_t d = operation == kBlockCopy ? 0 : memory.read16(destination + at);
        combine(d, memory.read16(source + at), operation);
        memory.write16(destination + at, d);
    }
}

}  // namespace vorlane
