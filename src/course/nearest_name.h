#pragma once
// The known name a misspelt one most likely meant, for "did you mean" in messages.
#include <string>
#include <vector>

namespace vorlane {

// The name of `names` closest to `typed` (letters left out, added, changed or swapped),
// when it is close enough to be the one meant: at most one edit for short names, a
// third of the name's length for long ones. Empty when none is.
std::string nearest_name(const std::string& typed, const std::vector<std::string>& names);

}  // namespace vorlane
