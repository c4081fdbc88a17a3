#pragma once
#include <cstdint>

namespace vorlane {

// Screen areas and morphing.
struct MotionState {
};

}  // namespace vorlane
