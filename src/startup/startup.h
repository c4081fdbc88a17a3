#pragma once
// Start-up: the player's entry point.
//
//   args[0]   the player's own name as DOS passed it ("Z:\VORLANE.EXE")
//   -MODE     options before the course name: the last one is the video mode asked
//             for, and courses no longer choose their own mode
//   COURSE    the course file, relative to the start directory (".VRC" added when
//             it has no extension); "AUTOEXEC.VRC" without one
#include <string>
#include <vector>

namespace vorlane {

struct Player;

// Never returns: ends with shutdown, which throws PlayerExit.
[[noreturn]] void player_main(Player& p, const std::vector<std::string>& args);
void show_title(Player& p);
// The options of the command line (everything after args[0]): sets mode_request and
// use_course_mode and returns the index of the course argument (args.size() when
// there is none).
size_t read_options(Player& p, const std::vector<std::string>& args);

constexpr int kTitleMs = 3500;

}  // namespace vorlane
