#pragma once
#include <cstdint>

namespace vorlane {

// Script variables A-Z, a-z, A$-Z$ with their assigned marks.
struct VarStore {
};

}  // namespace vorlane
