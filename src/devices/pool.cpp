#include "devices/pool.h"

#include "devices/ems_use.h"
#include "player/player.h"

namespace vorlane {

namespace {

// Frees conventional pages from index `from` - 1 down to `to`.
void free_blocks(Player& p, int from, int to) {
    for (int i = from - 1; i >= to; --i) {
        uint16_t& block = p.pool.pool_blocks[size_t(i)];
        if (block != 0) p.m.heap.release(block);
        block = 0;
    }
}

}  // namespace

int pool_reserve(Player& p, int n) {
    PoolState& pool = p.pool;
    if (n <= 0) return 0;
    const bool in_ems = pool.pool_handle >= 0;
    int e = in_ems ? pool.pool_pages : 0;
    const int c = in_ems ? 0 : pool.pool_pages;

    if (n <= ems_free_pages(p) + e) {
        // The held pages count as free: give them back first, so they can be taken again.
        if (e > 0) {
            ems_release(p, pool.pool_handle);
            pool.pool_handle = -1;
            pool.pool_pages = 0;
            e = 0;
        }
        const int16_t handle = ems_alloc(p, uint16_t(n));
        if (handle >= 0) {
            free_blocks(p, c, 0);
            pool.pool_handle = handle;
            pool.pool_pages = int16_t(n);
            return n;
        }
        // The manager refused pages it had reported free: try conventional memory, so the
        // pool never claims pages it does not hold.
    }

    if (n > kPoolMaxConventional) return 0;
    for (int i = c; i < n; ++i) {
        const uint16_t block = p.m.heap.allocate(kPoolPageBytes);
        if (block == 0) {
            free_blocks(p, i, c);
            return 0;
        }
        pool.pool_blocks[size_t(i)] = block;
    }
    if (e > 0) ems_release(p, pool.pool_handle);
    pool.pool_handle = -1;
    if (c < n) pool.pool_pages = int16_t(n);
    return n;
}

uint32_t pool_page(Player& p, int i) {
    if (i < 0 || i >= p.pool.pool_pages) return 0;
    if (p.pool.pool_handle >= 0) {
        // A page that cannot be mapped must not be handed out: the frame would still
        // show the course text there.
        if (!ems_map(p, p.pool.pool_handle, uint16_t(i), 0)) return 0;
        return ems_page_frame(p);
    }
    const uint16_t block = p.pool.pool_blocks[size_t(i)];
    return block == 0 ? 0 : linear(block, 0);
}

void pool_save_map(Player& p) {
    if (p.pool.pool_handle >= 0) ems_save_map(p, p.pool.pool_handle);
}

void pool_restore_map(Player& p) {
    if (p.pool.pool_handle >= 0) ems_restore_map(p, p.pool.pool_handle);
}

void pool_release(Player& p) {
    PoolState& pool = p.pool;
    if (pool.pool_pages == 0) return;
    if (pool.pool_handle >= 0) {
        ems_release(p, pool.pool_handle);
    } else {
        free_blocks(p, pool.pool_pages, 0);
    }
    pool.pool_handle = -1;
    pool.pool_pages = 0;
}

}  // namespace vorlane
