/*
 * Brings a fresh player to its start state. The setup file's values go into the shell state first,
 * and the device flags are derived from them; then the buffers are claimed, the video mode is set,
 * and the random seed and directories follow. A failed allocation ends the run through shutdown(),
 * which throws, so later steps can rely on the buffers.
 */
#include "startup/setup.h"

#include "devices/ems_use.h"
#include "devices/shutdown.h"
#include "devices/video_modes.h"
#include "expr/vars.h"
#include "platform/vectors.h"
#include "player/buffers.h"
#include "player/messages.h"
#include "player/paths.h"
#include "player/player.h"
#include "startup/setup_file.h"

namespace vorlane {

namespace {
constexpr uint8_t kCriticalErrorVector = 0x24;

void out_of_memory(Player& p) {
    raise_alert(p, kAlertMemory);
    shutdown(p, 1);
}
}  // namespace

void derive_device_flags(Player& p) {
    ShellState& s = p.shell;
    s.mouse_enabled = s.mouse_setting != 0;
    // A mouse setting of -1 turns both flags on, while 0 clears only mouse_enabled.
    s.not_ms_mouse = s.mouse_setting != 2;
    s.ems_enabled = s.memory_setting != 0;
    s.mode_allowed = uint16_t(s.mode_setting) & (kModeHercules | kModeVga | kModeEga | kModeCga);
}

void setup_directories(Player& p) {
    ShellState& s = p.shell;
    s.start_dir = current_dir(p);
    p.shell.course_dir = s.start_dir;
    std::string fonts = s.start_dir + "VRFONTS\\";
    // Fonts under the start directory win over the program's own. The plain joins here need
    // start_dir to end in a backslash.
    p.shell.font_dir = p.m.dos.directory_exists(fonts) ? fonts : program_dir_file(p, "VRFONTS\\");
    s.course_mask = s.start_dir + "*.VRC";
    s.picture_mask = s.start_dir + "*.PCX";
}

void setup(Player& p, std::string_view mode_name) {
    Machine& m = p.m;
    ShellState& s = p.shell;

    // Critical errors (drive not ready and the like) fail the DOS call at once.
    if (m.dos.version_major() >= 3)
        m.vectors.set(kCriticalErrorVector, Vectors::kCriticalErrorEntry);

    SetupValues v = read_setup_file(m.dos, program_dir_file(p, "setup.vrr"));
    s.mouse_setting = v.mouse();
    s.memory_setting = v.memory();
    s.mode_setting = v.mode();
    s.extension_setting = v.extension();
    derive_device_flags(p);

    // The course buffer is the expanded-memory page frame when 4 pages are free.
    ems_init(p);
    // The second allocation is tried only when expanded memory gave no course buffer.
    if (!ems_course_buffer(p) && !allocate_course_buffer(p)) out_of_memory(p);
    if (!allocate_font_arena(p)) out_of_memory(p);
    if (!allocate_scratch_buffer(p)) out_of_memory(p);

    if (!set_video_mode(p, mode_name)) set_video_mode(p, detect_adapter(p));
    ems_map_course(p);

    attach_course_buffer(p, p.course.writable());
    s.random_seed = uint16_t(m.dos.time_seconds());
    seed_random(p.vars, s.random_seed);
    setup_directories(p);
}

}  // namespace vorlane
