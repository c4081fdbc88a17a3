#pragma once
// Jumps, calls, labels and the page start, and the lookups on the course text that
// they share: a line of the current page, a page by its number, a label by its name,
// and the page of a given line.
#include <optional>
#include <string_view>

#include "player/command_result.h"
#include "player/interp_state.h"

namespace vorlane {

struct Player;

// Clears the screen and sets the palette as the page header at `header` asks.
void page_begin(Player& p, Pos header);

// The line with index n of the page at page_start (0 is the header); none when n is
// negative or not below the header's line count.
std::optional<Pos> line_of_page(const Player& p, int n);

// The header of page n, counted from 1 (n of 1 or less gives the first page); none
// when an end marker comes before page n. Page one past the last is the end marker.
std::optional<Pos> page_header(const Player& p, int n);

// Looks for the label line "L<name>" after `from`, walking to the end of the course;
// `from` 0 means the whole course. line_index and page_number are counted along the
// walk (page_number is reset to 0 when starting from the beginning). 1 when found.
int find_label(const Player& p, Pos from, std::string_view name, int& line_index, int& page_number);

// Recomputes page_number, page_start, line_in_page and stop_armed for current_line.
// Beeps and gives up when the header counts do not lead to it.
void relocate(Player& p);

// Runs the command lines of a called page; the interpreter's result code.
Result run_called_page(Player& p, Pos header);

}  // namespace vorlane
