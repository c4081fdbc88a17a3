#pragma once
#include <array>
#include <cstdint>

namespace vorlane {

constexpr int kPoolMaxConventional = 10;
constexpr uint32_t kPoolPageBytes = 16384;

// Expanded-memory use and the page pool.
struct PoolState {
    int16_t pool_handle = -1;  // expanded-memory handle of the pool's pages, -1: none
    int16_t pool_pages = 0;
    // Segments of the conventional pages; 0 where no page is held.
    std::array<uint16_t, kPoolMaxConventional> pool_blocks{};
};

}  // namespace vorlane
