#pragma once
// A table of rows, one per command letter, looked up by the letter.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vorlane {

template <class Row, size_t N>
constexpr std::array<const Row*, 256> index_by_letter(const Row (&rows)[N]) {
    std::array<const Row*, 256> table{};
    for (const Row& r : rows) table[uint8_t(r.letter)] = &r;
    return table;
}

}  // namespace vorlane
