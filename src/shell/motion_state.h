#pragma once
#include <cstdint>

namespace vorlane {

// Screen areas and morphing keep nothing between commands: their images and the morph
// arrays live in the scratch buffer only while a line runs, and the path and the
// partner come from the course text each time.
struct MotionState {};

}  // namespace vorlane
