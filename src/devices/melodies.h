#pragma once
// Melodies on the PC speaker.
#include <cstdint>

namespace vorlane {

struct Player;

// Sounds `hz` for `ms` milliseconds through timer channel 2, busy-waiting on the
// clock, and leaves the speaker as it was.
void tone(Player& p, int16_t hz, int16_t ms);

}  // namespace vorlane
