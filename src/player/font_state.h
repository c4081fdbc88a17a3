#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace vorlane {

// One cached font: its name (upper case, at most 8 characters) and where its
// in-memory record lies, as an offset into the font arena.
struct FontEntry {
    std::array<char, 10> name{};
    uint16_t offset = 0;
};

// Font cache and current font.
struct FontState {
    static constexpr int kTableSize = 32;

    std::array<FontEntry, kTableSize> table{};
    int16_t font_count = -1;  // -1: the table has not been set up yet

    // The selected font's record (offset into the arena); none before the first
    // successful selection and after the cache was forgotten.
    bool font_selected = false;
    uint16_t current_font = 0;
    int16_t font_cell_height = 0;
    int16_t font_line_advance = 0;
    int16_t font_char_spacing = 0;
    // Kept while the arena is released, so the font can be selected again afterwards.
    std::string forgotten_name;
};

}  // namespace vorlane
