#pragma once
#include <array>
#include <cstdint>

namespace vorlane {

constexpr int kPoolMaxConventional = 10;
constexpr uint32_t kPoolPageBytes = 16384;

// The page pool of the screen store (in expanded memory while p.shell.ems_enabled
// is set and the manager has the pages).
struct PoolState {
    // The manager's handle of the pool's pages, -1 when the pool is conventional or empty.
    int16_t pool_handle = -1;
    int16_t pool_pages = 0;
    // Segments of the conventional pages of 16,384 bytes; 0 where no page is held.
    std::array<uint16_t, kPoolMaxConventional> pool_blocks{};
};

}  // namespace vorlane
