// find_label's answer and its two counters as one value, so that a test compares
// them at once.
#pragma once

#include <ostream>
#include <string_view>

#include "script/flow_control.h"

namespace vorlane {

struct FoundLabel {
    int result = 0, index = 0, page = 0;
    bool operator==(const FoundLabel&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const FoundLabel& f) {
    return os << "{result " << f.result << ", index " << f.index << ", page " << f.page << "}";
}

// `page` is the page number the walk starts counting from.
inline FoundLabel found_label(const Player& p, Pos from, std::string_view name, int page = 0) {
    int index = 0;
    const int result = find_label(p, from, name, index, page);
    return {result, index, page};
}

}  // namespace vorlane
