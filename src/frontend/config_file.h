#pragma once
// The configuration file: the long options as "name = value" lines, read before the
// command line, which wins.
//
//   # comments run from '#' at the start of a line or after a blank to its end
//   scale = 2
//   fullscreen = yes            flags take yes or no (also true/false, on/off, 1/0)
//   home = "/opt/My Courses"    quotes keep blanks and '#'
//   save-dir = ~/Kursdaten      "~" at the start of a path is the home folder ($HOME)
//
// It is $XDG_CONFIG_HOME/vorlane/vorlane.conf ($HOME/.config/... when XDG_CONFIG_HOME
// is unset or not absolute), or the file --config names. A missing default file is
// no error; a missing --config file and every bad line are.
#include <string>
#include <vector>

#include "frontend/options.h"

namespace vorlane {

// The environment's say in where the default file is.
struct ConfigPlaces {
    std::string xdg_config_home;
    std::string home;
};

// Where the default file lives; empty when neither place is known.
std::string default_config_path(const ConfigPlaces& places);

// The lines of a file's text applied to out, in order, "~" at the start of a value
// standing for `home` (when known). False with one line ("vorlane: FILE:LINE: ...")
// for the first bad line.
bool apply_config_text(const std::string& text, const std::string& file_name, HostOptions& out,
                       std::string& error, const std::string& home = std::string());

// The whole command line: the configuration file (--config's or the default), then
// the arguments over it. False with a one-line message. Only a file --config names
// must be read; a default one that is there but cannot be read adds a line to
// `warnings` and is passed over.
bool load_options(const std::vector<std::string>& args, const ConfigPlaces& places,
                  HostOptions& out, std::string& error,
                  std::vector<std::string>* warnings = nullptr);

}  // namespace vorlane
