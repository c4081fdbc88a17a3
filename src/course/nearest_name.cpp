/*
 * Picks the closest of a list of names by filling an edit-distance table for each one, and gives
 * up when none is near enough.
 */
#include "course/nearest_name.h"

#include <algorithm>
#include <cctype>

namespace vorlane {

namespace {

// Edits from a to b, a swap of two neighbours counting one (optimal string alignment).
size_t edits(const std::string& a, const std::string& b) {
    // d[i][j] holds the edits from the first i characters of a to the first j of b.
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
    for (size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            // A change of case costs nothing here; the cast keeps negative chars out of tolower.
            const bool same = std::tolower(uint8_t(a[i - 1])) == std::tolower(uint8_t(b[j - 1]));
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

}  // namespace

std::string nearest_name(const std::string& typed, const std::vector<std::string>& names) {
    if (typed.size() > 64) return "";  // no one misspells that much
    std::string best;
    // One above the most edits allowed: 4 typed letters allow 1, 9 allow 3.
    size_t best_edits = std::max<size_t>(1, typed.size() / 3) + 1;
    for (const std::string& name : names) {
        const size_t e = edits(typed, name);
        // Strictly fewer, so the earlier name wins a tie.
        if (e < best_edits) {
            best = name;
            best_edits = e;
        }
    }
    return best;
}

}  // namespace vorlane
