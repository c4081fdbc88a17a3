#include "devices/shutdown.h"

#include "devices/ems_use.h"
#include "devices/melodies.h"
#include "devices/video_modes.h"
#include "player/buffers.h"
#include "player/player.h"

namespace vorlane {

int error_beep(Player& p) {
    static constexpr int kTones[] = {1000, 800, 1200};
    for (int hz : kTones) tone(p, hz, 75);
    return 0;
}

void shutdown(Player& p, int code) {
    ShellState& s = p.shell;
    // A failure inside the steps (no text mode) must not start them again.
    if (!s.shutting_down) {
        s.shutting_down = true;
        if (p.observer) p.observer->run_ends(p);
        p.m.host.before_shutdown(p.m);
        set_video_mode(p, "TXT");
        release_scratch_buffer(p);
        release_font_arena(p);
        if (!ems_release_course(p)) release_course_buffer(p);
        if (code != 0) {
            error_beep(p);
            if (!s.alert_text.empty()) p.m.dos.write_stderr(s.alert_text);
        }
    }
    throw PlayerExit{code};
}

}  // namespace vorlane
