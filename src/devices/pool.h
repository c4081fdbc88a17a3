#pragma once
// The page pool: up to ten 16 KB pages for the part of the screen store that does not
// fit into video memory, held in expanded memory when enough pages are free, otherwise
// in conventional memory.
#include <cstdint>

namespace vorlane {

struct Player;

// n when the pool holds at least n pages afterwards, 0 on failure.
int pool_reserve(Player& p, int n);
// Linear address of pool page i (in expanded memory: mapped into the first page of the
// frame), 0 when i is out of range or the page cannot be shown.
uint32_t pool_page(Player& p, int i);
// Bracket the use of pool pages, so that the frame shows the course text again after.
void pool_save_map(Player& p);
void pool_restore_map(Player& p);
void pool_release(Player& p);

}  // namespace vorlane
