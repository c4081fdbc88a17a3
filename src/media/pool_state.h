#pragma once
#include <cstdint>

namespace vorlane {

// Expanded-memory use and the page pool.
struct PoolState {
};

}  // namespace vorlane
