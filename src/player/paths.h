#pragma once
// Path helpers of the shell. Paths are DOS paths, upper case, at most 64 characters;
// directories end with a backslash.
#include <string>
#include <string_view>

namespace vorlane {

struct Player;

constexpr size_t kMaxPath = 64;

// The offset in `path` right after its last backslash; without one, right after its
// first colon; without either, 0.
size_t file_part(std::string_view path);
// program_path with its file part replaced by `name`, upper case.
std::string program_dir_file(const Player& p, std::string_view name);
// The current directory of the current drive, "C:\DIR\", upper case.
std::string current_dir(Player& p);
// Finds the player's program file from the name it was started by: ".EXE" added
// when the name has no extension; a bare name is looked up in the current directory,
// then in every directory of PATH. Empty when it cannot be found.
std::string find_program_path(Player& p, std::string_view argument);

}  // namespace vorlane
