#include "gfx/screen_store.h"
#include "course/descriptions.h"
#include "course/field_access.h"

#include "devices/pool.h"
#include "devices/video_modes.h"
#include "gfx/area_ops.h"
#include "gfx/commands.h"
#include "player/player.h"

namespace vorlane {

namespace {

constexpr ScreenStoreLayout kLayouts[] = {
    // Hercules: 4 banks of 87 lines, 3 blocks each, to the second page at B800.
    {1,
     4,
     1,
     3,
     3,
     29,
     90,
     {0xB0000000, 0xB2000000, 0xB4000000, 0xB6000000, 0xB8000000, 0xBA000000, 0xBC000000,
      0xBE000000}},
    // VGA single: all 480 lines into 10 pool pages.
    {4, 4, 2, 10, 0, 24, 80, {0xA0000000}},
    // VGA split: lines 0-287 behind the visible page, from byte 42,496 of each plane to
    // its end; lines 288-479 into 4 pool pages.
    {4, 4, 2, 10, 6, 24, 80, {0xA0000000, 0xAA600000}},
    // EGA: all 350 lines to the second page at offset 0x8000 of each plane.
    {4, 4, 2, 7, 7, 25, 80, {0xA0000000, 0xA8000000}},
    // CGA: both banks of 100 lines into one pool page.
    {1, 2, 4, 1, 0, 25, 80, {0xB8000000, 0xBA000000}},
};

// Offsets move within the offset part: the segment stays.
uint32_t at(uint32_t far_address, uint32_t offset) {
    return linear(uint16_t(far_address >> 16), uint16_t(far_address + offset));
}

}  // namespace

const ScreenStoreLayout* store_layout(StoreLayout layout) {
    switch (layout) {
        case StoreLayout::None:
            return nullptr;
        case StoreLayout::Hercules:
            return &kLayouts[0];
        case StoreLayout::VgaSingle:
            return &kLayouts[1];
        case StoreLayout::VgaSplit:
            return &kLayouts[2];
        case StoreLayout::Ega:
            return &kLayouts[3];
        case StoreLayout::Cga:
            return &kLayouts[4];
    }
    return nullptr;
}

void screen_store_copy(Player& p, int direction) {
    const ScreenStoreLayout* layout = store_layout(p.video.layout);
    if (!layout) return;
    const ScreenStoreLayout& l = *layout;
    Memory& memory = p.m.memory;
    const bool save = direction != 0;
    auto move = [&](uint32_t screen, uint32_t store, uint32_t count) {
        // Through the memory bus, byte by byte: latch copies need every read and write.
        if (save) {
            block_op_bytes(memory, store, screen, kBlockCopy, count);
        } else {
            block_op_bytes(memory, screen, store, kBlockCopy, count);
        }
    };
    const uint32_t block = uint32_t(l.lines_per_block) * l.bytes_per_line;
    const uint32_t total = uint32_t(l.units) * l.blocks_per_pool_page;
    const uint32_t in_video = uint32_t(l.units_in_video) * l.blocks_per_pool_page;
    const bool planes = l.planar == 4;

    uint32_t s = 0;  // offsets from the first and second address (planar 4)
    uint32_t t = 0;
    if (planes) gc_plane_access(p, 0, 0);

    for (uint32_t i = 0; i < in_video; ++i) {
        if (planes) {
            // Latch copy: every byte moved carries all four planes.
            move(at(l.addresses[0], s), at(l.addresses[1], t), block);
            s += block;
            t += block;
        } else {
            for (uint32_t j = 0; j < l.banks; ++j) {
                move(at(l.addresses[j], i * block), at(l.addresses[l.banks + j], i * block), block);
            }
        }
    }

    if (in_video < total) {
        pool_save_map(p);
        int page = 0;
        uint32_t filled = l.blocks_per_pool_page;
        uint32_t q = 0;
        for (uint32_t i = in_video; i < total; ++i) {
            if (filled == l.blocks_per_pool_page) {
                q = pool_page(p, page++);
                filled = 1;
            } else {
                ++filled;
            }
            for (uint32_t b = 0; b < l.banks; ++b) {
                uint32_t screen;
                if (planes) {
                    gc_plane_access(p, int(b), 1);
                    screen = at(l.addresses[0], s);
                } else {
                    screen = at(l.addresses[b], i * block);
                }
                // A pool page that could not be had keeps its part of the screen as it is.
                if (q != 0) {
                    move(screen, q, block);
                    q += block;
                }
            }
            if (planes) s += block;
        }
        pool_restore_map(p);
    }

    if (planes) gc_after_copy(p);
    if (p.observer) p.observer->screen_copied(p, save);
}

Result cmd_store(Player& p, Pos line) {
    switch (read(p.course, line, fields::store::op)) {
        case 's':
            screen_store_copy(p, 1);
            break;
        case 'g':
            screen_store_copy(p, 0);
            break;
        default:
            break;  // 'p' and every other letter do nothing
    }
    return Result::GoOn;
}

Result cmd_restore(Player& p, Pos) {
    screen_store_copy(p, 0);
    return Result::GoOn;
}

}  // namespace vorlane
