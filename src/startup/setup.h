#pragma once
// The setup routine of start-up: the setup file, device flags, the three buffers,
// the first video mode, the random seed and the start directories.
#include <string_view>

namespace vorlane {

struct Player;

// Ends the run (alert 3, exit code 1) when a buffer cannot be allocated.
void setup(Player& p, std::string_view mode_name);
// Device flags from the setup file's values (mouse, memory, allowed modes).
void derive_device_flags(Player& p);
// start_dir, course_dir, font_dir, course_mask and picture_mask from the current
// directory.
void setup_directories(Player& p);

}  // namespace vorlane
