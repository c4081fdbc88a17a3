#pragma once
// Loading a course file into the course buffer.
//
// A course file is plain text (".VRC", read in text mode: CR LF becomes LF, Ctrl+Z
// ends it) or scrambled (".VRL": every byte XORed in turn with the low and high byte
// of the file's DOS date and the low and high byte of its DOS time, read as it is).
// In memory every LF becomes a NUL. The rest of the buffer after the text is cleared,
// and a last line without a line end is terminated, so walking never runs into the
// text of an earlier course.
#include <string>
#include <string_view>

#include "player/interp_state.h"

namespace vorlane {

struct Player;

// Results of load_course.
constexpr int kLoadMissing = -1;  // no file, not a course, or too large for the buffer
constexpr int kLoadBadMode = -2;  // loaded, but its video mode cannot be set

// Loads the course at the DOS path `path` into p.course. A file that opens is read
// as plain text, unless its name ends in ".VRL" (any case) and it does not begin
// with '@': then it is read scrambled. When the file cannot be opened, `path` is
// changed to the ".VRL" name (also when that fails too) and that is read scrambled.
// Returns the number of lines after the four header lines, or a negative result;
// on kLoadMissing the previous course text is untouched.
int load_course(Player& p, std::string& path);

// Loads exactly the file at `path`, as load_course reads a file that opens (for
// tools that name the file they mean); `scrambled` tells whether it was read
// scrambled. Results as load_course's.
int load_course_file(Player& p, const std::string& path, bool& scrambled);

// Whether a path ends in ".VRL", in any case.
bool has_scrambled_extension(std::string_view path);

// 1 when the named video mode is selected, else 0.
int set_course_mode(Player& p, std::string_view name);

// The position of line `n` (counting from 0) of the course text.
Pos line_at(const Player& p, int n);

// Sets version_302 and resolves the course's home and font directories; 0 when the
// course lies in its home, else 1.
int version_step(Player& p);

}  // namespace vorlane
