#pragma once
// Saving the course text, with everything the course changed in it, back into its
// course file, as plain text (also a course that was loaded from its scrambled form).
namespace vorlane {

struct Player;

// 1 when the course file was written completely, 0 otherwise, silently. The file is
// written whole or not at all: a failed save keeps the previous course file.
int save_course(Player& p);

}  // namespace vorlane
