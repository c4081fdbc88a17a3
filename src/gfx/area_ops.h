#pragma once
// Byte and word operations that prepare the images of moving screen areas and copy
// the screen store: combine a run of bytes (or 16-bit words) with a fixed byte or with
// another run, from the lowest address upwards.
#include <cstddef>
#include <cstdint>

namespace vorlane {

class Memory;

// Operations: 0 copies (sets), 1 ANDs, 2 ORs, 3 XORs into the destination. Any other
// operation, a null pointer or a count of 0 does nothing.
enum BlockOp : int { kBlockCopy = 0, kBlockAnd = 1, kBlockOr = 2, kBlockXor = 3 };

void fill_op_bytes(uint8_t* destination, uint8_t value, int operation, size_t count);

// Byte by byte upwards, so an overlapping source ahead of the destination repeats
// itself as a string move does.
void block_op_bytes(uint8_t* destination, const uint8_t* source, int operation, size_t count);

// The same on addresses of the emulated PC, through the memory bus, so that video
// memory sees every read and write in order (latch copies depend on it).
void block_op_bytes(Memory& memory, uint32_t destination, uint32_t source, int operation,
                    uint32_t count);
void block_op_words(Memory& memory, uint32_t destination, uint32_t source, int operation,
                    uint32_t count);

}  // namespace vorlane
