#pragma once
// Video adapters and modes by their three-letter names.
#include <string>
#include <string_view>

namespace vorlane {

struct Player;

// 1 when the named mode is active now (or was already), 0 when not; ends the run
// with exit code 3 when no mode at all can be set.
int set_video_mode(Player& p, std::string_view name);
std::string detect_adapter(Player& p);
const char* current_mode_name(const Player& p);
void leave_graphics(Player& p);

}  // namespace vorlane

namespace vorlane {

// Graphics controller settings for copying screen memory. single 0: each byte read
// loads all four planes into the latches and each byte written stores them; single 1:
// reads give exactly that plane's bits and writes go to that plane only.
void gc_plane_access(Player& p, int plane, int single);
// Back to plain writes to all planes after a copy.
void gc_after_copy(Player& p);

}  // namespace vorlane
