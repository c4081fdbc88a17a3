#pragma once
// The screen store: one copy of the whole graphics screen, kept in the second page of
// video memory where the adapter has one and in the page pool otherwise. One table row
// per layout describes where each bank or plane goes, so one routine serves all modes.
#include <array>
#include <cstdint>

#include "player/video_state.h"

namespace vorlane {

struct Player;

// One layout (the mode set-up chooses it as VideoState::layout).
struct ScreenStoreLayout {
    uint16_t planar;  // 1: banks of interleaved scan lines; 4: four bit planes
    uint16_t banks;   // banks (planar 1) or planes (planar 4) of one screen page
    uint16_t blocks_per_pool_page;
    uint16_t units;           // units * blocks_per_pool_page blocks per bank or plane
    uint16_t units_in_video;  // of these, held in video memory; the rest in pool pages
    uint16_t lines_per_block;
    uint16_t bytes_per_line;
    // Far addresses (segment << 16 | offset). planar 1: the banks of the visible page,
    // then those of the second page; planar 4: the visible page, then the second page
    // when units_in_video is above 0.
    std::array<uint32_t, 8> addresses;
};

// The table row of a layout; null for None.
const ScreenStoreLayout* store_layout(StoreLayout layout);

// direction 1: screen -> store; 0: store -> screen. Nothing without a layout (text
// mode).
void screen_store_copy(Player& p, int direction);

}  // namespace vorlane
