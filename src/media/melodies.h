#pragma once
// Melodies on the PC speaker.
namespace vorlane {

struct Player;

// A tone of `hz` for `ms` milliseconds of player time through PIT channel 2.
void tone(Player& p, int hz, int ms);

}  // namespace vorlane
