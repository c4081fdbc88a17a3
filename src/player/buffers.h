#pragma once
// The player's three large blocks: the course buffer, the font arena and the scratch
// buffer, allocated from DOS memory (the course buffer may be the expanded-memory
// page frame instead).
#include <cstdint>

namespace vorlane {

struct Player;

constexpr uint32_t kCourseBufferBytes = 65280;
constexpr uint32_t kFontArenaBytes = 32768;
constexpr uint32_t kScratchBytes = 16384;

// Each returns false when DOS has no block of that size; nothing changes then.
// Allocating a block that is already held keeps it and returns true.
bool allocate_course_buffer(Player& p);  // from the heap; attaches p.course
bool allocate_font_arena(Player& p);
bool allocate_scratch_buffer(Player& p);
// Each does nothing when the block is not held.
void release_course_buffer(Player& p);  // the heap block or the expanded memory
void release_font_arena(Player& p);
void release_scratch_buffer(Player& p);

// The blocks' bytes, null when not allocated.
uint8_t* font_arena(Player& p);
uint8_t* scratch_buffer(Player& p);
// Uses `buffer` (kCourseBufferBytes of plain RAM) as the course buffer: attaches
// p.course and sets its last byte to 0.
void attach_course_buffer(Player& p, uint8_t* buffer);

}  // namespace vorlane
