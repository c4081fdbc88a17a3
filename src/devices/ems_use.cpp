#include "devices/ems_use.h"

#include "player/player.h"

namespace vorlane {

namespace {
constexpr uint8_t kEmsVector = 0x67;
constexpr int kCoursePages = 4;
}  // namespace

int ems_call(Player& p, uint16_t function, uint16_t& bx, uint16_t& dx) {
    if (p.shell.ems_enabled != 0) {
        EmsRegisters r{function, bx, dx};
        p.m.ems.interrupt(r);
        if ((r.ax >> 8) == 0) {
            bx = r.bx;
            dx = r.dx;
            return 1;
        }
    }
    bx = 0;
    dx = 0xFFFF;
    return 0;
}

int ems_init(Player& p) {
    if (p.shell.ems_enabled == 0) return 0;
    if (!p.m.vectors.installed(kEmsVector)) {
        p.shell.ems_enabled = 0;
        return 0;
    }
    return ems_status(p);
}

int ems_status(Player& p) {
    uint16_t bx = 0, dx = 0;
    return ems_call(p, 0x4000, bx, dx);
}

uint32_t ems_page_frame(Player& p) {
    uint16_t bx = 0, dx = 0;
    if (!ems_call(p, 0x4100, bx, dx)) return 0;
    return linear(bx, 0);
}

uint16_t ems_free_pages(Player& p) {
    uint16_t bx = 0, dx = 0;
    ems_call(p, 0x4200, bx, dx);
    return bx;
}

int16_t ems_alloc(Player& p, uint16_t count) {
    uint16_t bx = count, dx = 0;
    ems_call(p, 0x4300, bx, dx);
    return int16_t(dx);
}

// Mapping pages shows other bytes in the frame, where the course text may lie.
int ems_map(Player& p, int16_t handle, uint16_t logical_page, uint8_t physical_page) {
    p.course.touch();
    uint16_t bx = logical_page, dx = uint16_t(handle);
    return ems_call(p, uint16_t(0x4400 | physical_page), bx, dx);
}

int ems_release(Player& p, int16_t handle) {
    uint16_t bx = 0, dx = uint16_t(handle);
    return ems_call(p, 0x4500, bx, dx);
}

int ems_save_map(Player& p, int16_t handle) {
    uint16_t bx = 0, dx = uint16_t(handle);
    return ems_call(p, 0x4700, bx, dx);
}

int ems_restore_map(Player& p, int16_t handle) {
    p.course.touch();
    uint16_t bx = 0, dx = uint16_t(handle);
    return ems_call(p, 0x4800, bx, dx);
}

bool ems_course_buffer(Player& p) {
    p.shell.ems_handle = -1;
    if (ems_free_pages(p) < kCoursePages) return false;
    const int16_t handle = ems_alloc(p, kCoursePages);
    if (handle < 0) return false;
    const uint32_t frame = ems_page_frame(p);
    uint8_t* bytes = frame ? p.m.memory.ram(frame, kCoursePages * Ems::kPageSize) : nullptr;
    if (!bytes) {
        // Pages without a frame to show them in are of no use: give them back.
        ems_release(p, handle);
        return false;
    }
    p.shell.ems_handle = handle;
    p.course.attach(bytes);
    return true;
}

void ems_map_course(Player& p) {
    if (p.shell.ems_handle < 0) return;
    for (int k = 0; k < kCoursePages; ++k) {
        ems_map(p, p.shell.ems_handle, uint16_t(k), uint8_t(k));
    }
}

bool ems_release_course(Player& p) {
    if (p.shell.ems_handle < 0) return false;
    ems_release(p, p.shell.ems_handle);
    p.shell.ems_handle = -1;
    return true;
}

}  // namespace vorlane
