#pragma once
// A player whose setup file asked for expanded memory (or not), with the course buffer
// where start-up would put it: in the page frame when 4 pages are free, else on the heap.
#include <memory>

#include "devices/ems_use.h"
#include "platform/ems.h"
#include "player/buffers.h"
#include "support/test_machine.h"

namespace vorlane {

struct PoolRig {
    bool expanded = true;  // "Expanded Memory" in the setup file
    DriverPresence manager = DriverPresence::Installed;
    uint16_t ems_pages = 64;
    uint32_t free_kb = 560;
    AdapterKind adapter = AdapterKind::Vga;

    std::unique_ptr<TestPlayer> start() const {
        MachineConfig config = test_config();
        config.ems = manager;
        config.ems_pages = ems_pages;
        config.free_kb = free_kb;
        config.adapter = adapter;
        auto t = make_test_player(config);
        Player& p = t->player;
        p.shell.ems_enabled = expanded ? 1 : 0;
        ems_init(p);
        release_course_buffer(p);
        if (!ems_course_buffer(p) && !allocate_course_buffer(p)) return nullptr;
        ems_map_course(p);  // after the first video mode
        attach_course_buffer(p, p.course.writable());
        return t;
    }
};

}  // namespace vorlane
