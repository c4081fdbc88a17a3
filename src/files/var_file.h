#pragma once
// Variable files: all script variables in 78 text lines, A to Z ("%f", six decimals),
// a to z ("%d" of the flag byte) and A$ to Z$ as they are. A number or flag that was
// never assigned is an empty line, and loading an empty line clears the mark again.
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlane {

struct Player;

constexpr size_t kNumberLineMax = 78;  // characters of a number or flag line
constexpr size_t kStringLineMax = 99;  // characters of a string line

// The file a 'd' P or G line names through `letter` (its position 2, 0 when the line
// ends there): letter$ with ".VAR" added when it has no '.'; when letter is no
// capital letter or letter$ is empty, course_path with everything from its last '.'
// on made ".VAR".
std::string var_file_name(const Player& p, uint8_t letter);

// Alert 12 when the file cannot be written; the old file then stays as it was.
void save_vars(Player& p, std::string_view name);
// Alert 7 when the file cannot be read. Lines the file does not reach leave their
// variables as they are.
void load_vars(Player& p, std::string_view name);

}  // namespace vorlane
