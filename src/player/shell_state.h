#pragma once
#include <cstdint>
#include <string>

namespace vorlane {

// Start-up values, paths, buffers and the setup file's settings.
struct ShellState {
    std::string program_path;
    std::string mode_request = "TXT";
    bool use_course_mode = true;
    std::string start_dir;
    std::string course_path;
    std::string course_mask;
    // Where the course's pictures, programs and fonts are looked for.
    std::string course_dir;
    std::string font_dir;
    int16_t course_in_home = 0;
    std::string picture_mask;
    std::string alert_text;
    bool version_302 = false;  // the course is of version 3.02 or later

    // Segments of the three buffers in conventional memory (0: not allocated).
    uint16_t course_segment = 0;
    uint16_t font_arena_segment = 0;
    uint16_t scratch_segment = 0;
    int16_t ems_handle = -1;  // the course buffer's expanded-memory handle, -1 if none

    // Setup file values.
    int16_t mouse_setting = 2;
    int16_t memory_setting = 0;
    int16_t mode_setting = 14;
    int16_t extension_setting = 0;

    // Device flags derived from the settings at start-up; the device layers lower
    // them for the rest of the run when a device fails.
    int16_t mouse_enabled = 1;     // "Mouse" is not No
    int16_t not_ms_mouse = 0;      // "Mouse" is not one of the Microsoft kind
    int16_t ems_enabled = 0;       // "Memory" is Expanded
    uint16_t mode_allowed = 0x0E;  // kMode* bits (video_state.h), as the "Mode" setting holds them

    // The seed of the random numbers (RND): the low 16 bits of the time in seconds.
    uint16_t random_seed = 0;

    bool shutting_down = false;
};

}  // namespace vorlane
