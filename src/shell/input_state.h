#pragma once
#include <cstdint>

namespace vorlane {

// What the interaction command 'I' keeps between calls.
struct InputState {};

}  // namespace vorlane
