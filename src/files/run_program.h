#pragma once
// Running other programs from a course ('d' C, E, U), with the player's buffers given
// back around the run and, for a text-screen run, the screen in text mode meanwhile.
// The host decides whether programs may run at all; when it does not, every program
// "cannot be started" and the course goes on.
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

struct Player;

constexpr size_t kMaxWords = 20;

// The words of a command line: runs of blanks separate them and trailing blanks give
// none. The 20th word keeps the rest of the line, blanks included.
std::vector<std::string> split_words(std::string_view line);

// Runs `command_line`: its first word names the program (no search along PATH), the
// others are its arguments; a name that is no file goes to the command interpreter
// with the whole line. With `chain` the player ends (exit code 0) once the program
// has started, and an empty line ends it at once; otherwise an empty line starts the
// command interpreter for interactive use. With `text_screen` the font cache is
// emptied and the screen is in text mode while the program runs, the learner is
// asked for a key afterwards, and the remembered mode comes back as a blank page.
// Ends the player with exit code 1 (alert 3) when the buffers cannot be had again.
void run_program(Player& p, std::string_view command_line, bool chain, bool text_screen);

}  // namespace vorlane
