#pragma once
#include <cstdint>

namespace vorlane {

// What the picture command remembers between calls.
struct PictureState {
};

}  // namespace vorlane
