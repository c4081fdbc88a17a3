#pragma once
// The host options of the command line:
//
//   vorlane [host options] [-MODE]... [COURSE]
//
// Host options begin with "--" (as "--name=value" or "--name value") and may stand
// anywhere; everything else is handed to the player as its own arguments. A COURSE
// that contains '/' is a host path: its folder becomes drive C: and its file name
// the argument.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace vorlane {

struct Mount {
    char drive;
    std::string folder;
    std::string overlay;    // where the drive's writes go; empty: into the folder
    bool announce = false;  // the first write says where (a save folder not asked for)
};

struct HostOptions {
    bool headless = false;
    std::string input_file;       // input script
    std::string screenshot_file;  // PNG of the screen when the run ends
    std::string screenshot_dir;   // where the window's screenshot key writes
    std::string config_file;      // --config: the configuration file instead of the default
    std::string audio_file;       // WAV of the speaker
    std::string trace_file;       // a line per command run; "-": the error stream
    std::string record_file;      // window: the session as an input script
    std::string page_shots_dir;   // a PNG of every page shown
    std::string report_file;      // JSON of the run
    std::string page_text_file;   // the text of every page shown
    std::vector<Mount> mounts;
    std::string home;      // drive Z:; empty: beside the program
    std::string save_dir;  // what the course writes, instead of its folder
    std::optional<uint64_t> time_limit_ms;
    int scale = 0;  // 0: the window chooses
    bool integer_scale = false;
    bool no_aspect = false;
    bool fullscreen = false;
    bool speak = false;  // each page read aloud by the desktop's speech service
    bool help = false;
    bool version = false;
    MachineConfig machine;                 // date, clock, free memory, adapter, mouse, EMS, exec
    std::vector<std::string> player_args;  // "-MODE"... and the course, as given
};

// False with a one-line message ("vorlane: ...", no line end) for a bad option or
// value.
bool parse_options(const std::vector<std::string>& args, HostOptions& out, std::string& error);
// Whether name is a long option that takes no value.
bool option_is_flag(const std::string& name);
// The text of --help.
std::string options_help();
// "YYYY-MM-DDTHH:MM:SS" as seconds since 1970 in local civil time.
bool parse_date(const std::string& text, int64_t& seconds);

}  // namespace vorlane
