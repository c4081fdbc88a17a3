/*
 * Takes and returns the player's large blocks on the emulated DOS heap. Each is known by a segment
 * number in p.shell, where 0 means not held, and its address is worked out from that on request.
 * The course buffer also has p.course attached to its bytes, so releasing it must detach that as
 * well.
 */
#include "player/buffers.h"

#include "player/player.h"

namespace vorlane {

namespace {

uint8_t* block(Player& p, uint16_t segment, uint32_t bytes) {
    return segment ? p.m.memory.ram(linear(segment, 0), bytes) : nullptr;
}

bool allocate(Player& p, uint16_t& segment, uint32_t bytes) {
    if (segment) return true;
    // A heap result of 0 is both failure and the not-held mark, so a failed call leaves the
    // segment as it was.
    segment = p.m.heap.allocate(bytes);
    return segment != 0;
}

void release(Player& p, uint16_t& segment) {
    if (!segment) return;
    p.m.heap.release(segment);
    segment = 0;
}

}  // namespace

void attach_course_buffer(Player& p, uint8_t* buffer) {
    p.course.attach(buffer);
    if (buffer) buffer[kCourseBufferBytes - 1] = 0;
}

bool allocate_course_buffer(Player& p) {
    if (!allocate(p, p.shell.course_segment, kCourseBufferBytes)) return false;
    attach_course_buffer(p, block(p, p.shell.course_segment, kCourseBufferBytes));
    return true;
}

bool allocate_font_arena(Player& p) {
    return allocate(p, p.shell.font_arena_segment, kFontArenaBytes);
}

bool allocate_scratch_buffer(Player& p) {
    return allocate(p, p.shell.scratch_segment, kScratchBytes);
}

void release_course_buffer(Player& p) {
    // The expanded-memory case is released by the caller through the EMS layer.
    if (p.shell.course_segment) {
        release(p, p.shell.course_segment);
        p.course.attach(nullptr);
    }
}

void release_font_arena(Player& p) {
    release(p, p.shell.font_arena_segment);
}

void release_scratch_buffer(Player& p) {
    release(p, p.shell.scratch_segment);
}

uint8_t* font_arena(Player& p) {
    return block(p, p.shell.font_arena_segment, kFontArenaBytes);
}

uint8_t* scratch_buffer(Player& p) {
    return block(p, p.shell.scratch_segment, kScratchBytes);
}

}  // namespace vorlane
