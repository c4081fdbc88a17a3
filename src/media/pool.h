#pragma once
// The page pool: up to ten 16 KB pages where the screen store keeps what does not fit
// into video memory. Pages come from conventional memory (expanded memory later).
#include <cstdint>

namespace vorlane {

struct Player;

// n on success, 0 on failure (the pool is then as before).
int pool_reserve(Player& p, int n);
// Linear address of pool page i, 0 when i is not a page of the pool.
uint32_t pool_page(Player& p, int i);
void pool_release(Player& p);

}  // namespace vorlane
