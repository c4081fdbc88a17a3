#include "media/video_modes.h"

#include "shell/player.h"

namespace vorlane {

int set_video_mode(Player&, std::string_view name) { return name == "TXT" ? 1 : 0; }
std::string detect_adapter(Player&) { return "???"; }
const char* current_mode_name(const Player&) { return "TXT"; }
void leave_graphics(Player&) {}

}  // namespace vorlane
