#pragma once
// Video adapters and modes by their three-letter names: "HGC", "VGA", "EGA", "CGA",
// "?GA" (the best of VGA and EGA) and "TXT" (the text mode found at start).
#include <cstdint>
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
// Screen size, colours, colour translation, palette or white screen, store layout
// of the active mode.
void mode_setup(Player& p);

// The EGA/VGA graphics controller around the screen store's copies.
void gc_reset(Player& p);
void gc_plane_access(Player& p, int plane, int single);
void gc_after_copy(Player& p);

}  // namespace vorlane
