#include "media/pool.h"

#include "platform/memory.h"
#include "shell/player.h"

namespace vorlane {

int pool_reserve(Player& p, int n) {
    PoolState& s = p.pool;
    if (n <= 0 || n > kPoolMaxConventional) return 0;
    // Pages held now: all conventional while there is no expanded-memory handle.
    const int held = s.pool_handle < 0 ? s.pool_pages : 0;
    for (int i = held; i < n; ++i) {
        const uint16_t seg = p.m.heap.allocate(kPoolPageBytes);
        if (seg == 0) {
            for (int j = i - 1; j >= held; --j) {
                p.m.heap.release(s.pool_blocks[j]);
                s.pool_blocks[j] = 0;
            }
            return 0;
        }
        s.pool_blocks[i] = seg;
    }
    s.pool_handle = -1;
    // A pool that already holds n or more pages keeps all of them.
    if (held < n) s.pool_pages = int16_t(n);
    return n;
}

uint32_t pool_page(Player& p, int i) {
    const PoolState& s = p.pool;
    if (i < 0 || i >= s.pool_pages || i >= kPoolMaxConventional) return 0;
    return linear(s.pool_blocks[i], 0);
}

void pool_release(Player& p) {
    PoolState& s = p.pool;
    if (s.pool_pages == 0) return;
    for (int i = s.pool_pages - 1; i >= 0; --i) {
        if (i < kPoolMaxConventional && s.pool_blocks[i]) p.m.heap.release(s.pool_blocks[i]);
        if (i < kPoolMaxConventional) s.pool_blocks[i] = 0;
    }
    s.pool_handle = -1;
    s.pool_pages = 0;
}

}  // namespace vorlane
