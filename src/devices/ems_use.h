#pragma once
// The player's use of expanded memory: the manager's functions through interrupt 0x67,
// and the course buffer in the page frame.
#include <cstdint>

namespace vorlane {

struct Player;

// One manager call: AX = function (function number in the high byte, subfunction or
// physical page in the low byte). 1 on success with bx, dx as the manager left them;
// 0 (bx := 0, dx := -1) when expanded memory is off or the manager reports an error.
int ems_call(Player& p, uint16_t function, uint16_t& bx, uint16_t& dx);

// Turns expanded memory off for the run when no manager is installed; otherwise the
// manager's status. 0 while expanded memory is off.
int ems_init(Player& p);

int ems_status(Player& p);
// Linear address of the page frame, 0 on failure.
uint32_t ems_page_frame(Player& p);
uint16_t ems_free_pages(Player& p);
// Handle of `count` new pages, -1 on failure.
int16_t ems_alloc(Player& p, uint16_t count);
int ems_map(Player& p, int16_t handle, uint16_t logical_page, uint8_t physical_page);
int ems_release(Player& p, int16_t handle);
int ems_save_map(Player& p, int16_t handle);
int ems_restore_map(Player& p, int16_t handle);

// Start-up: when 4 pages are free, takes them for the course buffer (handle in
// p.shell.ems_handle) and attaches p.course to the page frame; false (handle -1) when
// not, and the course buffer is then a conventional block.
bool ems_course_buffer(Player& p);
// After the first video mode: shows the course buffer's 4 pages in the whole frame.
void ems_map_course(Player& p);
// Program end: gives the course buffer's pages back. False when it holds none (the
// course buffer is then a conventional block for the caller to free).
bool ems_release_course(Player& p);

}  // namespace vorlane
