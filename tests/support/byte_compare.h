#pragma once
// Comparing file contents byte by byte.
#include <algorithm>
#include <string>

namespace vorlane {

// Where two byte strings first differ (npos when they are equal), so that a lost or
// changed byte shows as its offset rather than as two long strings.
inline size_t first_difference(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return i;
    return a.size() == b.size() ? std::string::npos : n;
}

}  // namespace vorlane
