/*
 * Turns command-line words into a HostOptions through one table of options. Each row's Apply
 * checks the value's text and stores it, and the same rows supply the lines of --help, the names
 * offered for a misspelled option and the wording of value errors, so a new option is mostly a new
 * row. parse_options works from left to right and stops at the first error: a later value replaces
 * an earlier one, while mounts and player arguments add up.
 */
#include "frontend/options.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>

#include "course/nearest_name.h"
#include "frontend/input_script.h"
#include "platform/dos.h"

namespace vorlane {

namespace {

using Apply = std::function<bool(HostOptions&, const std::string& value)>;

// A null name makes the row a heading of --help, which has no apply and must be skipped in
// lookups. A null value makes it a flag, whose apply gets an empty string.
struct Option {
    const char* name;
    const char* value;  // what the value looks like in --help; null: a flag
    const char* help;
    Apply apply;
    const char* range = nullptr;  // what a bad value's message adds
};

// Takes plain digits only, without sign or space, and leaves out untouched on failure. The limit
// of 12 characters keeps v below 10^12, so the multiplication cannot overflow 64 bits; leading
// zeros count towards it, so a 1 written with 13 digits is refused.
bool parse_uint(const std::string& s, uint64_t max, uint64_t& out) {
    if (s.empty() || s.size() > 12) return false;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + uint64_t(c - '0');
    }
    if (v > max) return false;
    out = v;
    return true;
}

// Builds the Apply for a number stored directly in HostOptions. The range is checked before the
// cast to T, so max has to fit the field's type.
template <typename T>
Apply number(T HostOptions::*field, uint64_t min, uint64_t max) {
    return [=](HostOptions& o, const std::string& v) {
        uint64_t n;
        // parse_uint has to come first: n has no value until it succeeds, and the || keeps n from
        // being read after a failure. For --scale, "0" parses but falls below the minimum of 1.
        if (!parse_uint(v, max, n) || n < min) return false;
        o.*field = T(n);
        return true;
    };
}

// The same check for a field of the nested machine configuration, which a pointer to a HostOptions
// member cannot reach.
template <typename T>
Apply machine_number(T MachineConfig::*field, uint64_t min, uint64_t max) {
    return [=](HostOptions& o, const std::string& v) {
        uint64_t n;
        if (!parse_uint(v, max, n) || n < min) return false;
        o.machine.*field = T(n);
        return true;
    };
}

Apply flag(bool HostOptions::*field) {
    // The assignment yields true, which is also the result, so a flag cannot fail. Nothing here
    // sets a flag back to false.
    return [=](HostOptions& o, const std::string&) { return o.*field = true; };
}

Apply text(std::string HostOptions::*field) {
    return [=](HostOptions& o, const std::string& v) {
        // An empty text is an error and not a way to unset the option: "--trace=" is refused.
        if (v.empty()) return false;
        o.*field = v;
        return true;
    };
}

// Matches the value exactly, so "VGA" is not "vga". The table is captured by reference and has to
// outlive the returned function, as the arrays below do.
template <typename T, size_t N>
Apply choice(T MachineConfig::*field, const std::pair<const char*, T> (&choices)[N]) {
    return [=, &choices](HostOptions& o, const std::string& v) {
        for (const auto& c : choices) {
            if (v == c.first) {
                o.machine.*field = c.second;
                return true;
            }
        }
        return false;
    };
}

// These pairs decide what is accepted; the "vga|ega|..." text in the option's row is only printed,
// so a new name has to go into both.
const std::pair<const char*, AdapterKind> kAdapters[] = {{"vga", AdapterKind::Vga},
                                                         {"ega", AdapterKind::Ega},
                                                         {"cga", AdapterKind::Cga},
                                                         {"hercules", AdapterKind::Hercules},
                                                         {"none", AdapterKind::None}};
// "no" here and "none" for the expanded-memory manager select the same state, a null vector; only
// the spelling differs.
const std::pair<const char*, DriverPresence> kMouse[] = {{"yes", DriverPresence::Installed},
                                                         {"no", DriverPresence::NullVector},
                                                         {"iret", DriverPresence::IretVector}};
const std::pair<const char*, DriverPresence> kEms[] = {{"installed", DriverPresence::Installed},
                                                       {"none", DriverPresence::NullVector},
                                                       {"iret", DriverPresence::IretVector}};
const std::pair<const char*, ClockKind> kClocks[] = {{"tick", ClockKind::Tick},
                                                     {"ms", ClockKind::Millisecond}};

// Rows without a name head the groups of --help.
const Option kOptions[] = {
    {nullptr, nullptr, "Running:", nullptr},
    {"headless", nullptr, "run without a window, on virtual time", flag(&HostOptions::headless)},
    {"input", "FILE", "headless: keys, mouse, screenshots from a script",
     text(&HostOptions::input_file)},
    {"audio", "FILE", "headless: write what the speaker plays as WAV",
     text(&HostOptions::audio_file)},
    {"screenshot", "FILE", "write the screen as PNG when the run ends",
     text(&HostOptions::screenshot_file)},
    {"screenshot-dir", "DIR", "window: F12's folder (default: the current one)",
     text(&HostOptions::screenshot_dir)},
    {"config", "FILE", "options from FILE, not the default (below)",
     text(&HostOptions::config_file)},
    {"time-limit", "MS", "end after MS ms of player time (headless: 600000)",
     [](HostOptions& o, const std::string& v) {
         uint64_t n;
         // Twelve digits reach at most 999,999,999,999, which is below 2^40, so the length check
         // in parse_uint is the limit that takes effect. Zero is refused; having no limit is
         // expressed by leaving the optional unset.
         if (!parse_uint(v, uint64_t(1) << 40, n) || n == 0) return false;
         o.time_limit_ms = n;
         return true;
     },
     "1 or more"},
    {nullptr, nullptr, "Watching a run:", nullptr},
    {"trace", "FILE", "a line per command run (-: the error stream)",
     text(&HostOptions::trace_file)},
    {"record", "FILE", "window: write the session as an input script",
     text(&HostOptions::record_file)},
    {"page-shots", "DIR", "a PNG of every page shown, 0001-p003.png ...",
     text(&HostOptions::page_shots_dir)},
    {"report", "FILE", "a JSON report of the run when it ends", text(&HostOptions::report_file)},
    {"page-text", "FILE", "the text of every page shown, when the run ends",
     text(&HostOptions::page_text_file)},
    {"speak", nullptr, "read each page aloud (speech-dispatcher's spd-say)",
     flag(&HostOptions::speak)},
    {nullptr, nullptr, "Drives and programs:", nullptr},
    {"mount", "L=DIR", "folder DIR as drive L: (C: is the current folder)",
     [](HostOptions& o, const std::string& v) {
         // Only the second character has to be '=', so the folder's own name may contain more of
         // them. Three characters is the least that leaves a folder name.
         if (v.size() < 3 || v[1] != '=') return false;
         // Lower-case letters are folded by their ASCII distance: 'c' is 99, less 32 is 67, 'C'.
         // Other characters pass unchanged and meet the range check next.
         char d = v[0] >= 'a' && v[0] <= 'z' ? char(v[0] - 32) : v[0];
         if (d < 'A' || d > 'Z') return false;
         // Each --mount is appended, even for a letter already given, and whether the folder
         // exists is not checked at this point.
         o.mounts.push_back(Mount{d, v.substr(2), {}, false});
         return true;
     },
     "a drive letter, '=' and a folder"},
    {"home", "DIR", "the player's home, drive Z: (setup.vrr, VRFONTS)", text(&HostOptions::home)},
    {"save-dir", "DIR", "what the course writes goes here, not its folder",
     text(&HostOptions::save_dir)},
    {"allow-exec", nullptr, "let courses run other programs",
     [](HostOptions& o, const std::string&) { return o.machine.allow_exec = true; }},
    {nullptr, nullptr, "The emulated PC:", nullptr},
    {"date", "YYYY-MM-DDTHH:MM:SS", "DOS date and time at start (default: now)",
     [](HostOptions& o, const std::string& v) {
         int64_t s;
         if (!parse_date(v, s)) return false;
         o.machine.start_epoch_seconds = s;
         return true;
     },
     "a real date and time, 1980-2099"},
    {"clock", "tick|ms", "the clock counts DOS ticks (default) or ms",
     choice(&MachineConfig::clock, kClocks)},
    {"free-kb", "N", "conventional memory free, KB (1-600, default 560)",
     machine_number(&MachineConfig::free_kb, 1, 600), "1-600"},
    {"adapter", "vga|ega|cga|hercules|none", "the video adapter (default vga)",
     choice(&MachineConfig::adapter, kAdapters)},
    {"mouse", "yes|no|iret", "a mouse driver, a null vector or an IRET vector",
     choice(&MachineConfig::mouse, kMouse)},
    {"ems-pages", "N", "EMS pages of 16 KB (0-2048, default 64)",
     machine_number(&MachineConfig::ems_pages, 0, 2048), "0-2048"},
    {"ems", "installed|none|iret", "the expanded-memory manager (default installed)",
     choice(&MachineConfig::ems, kEms)},
    {nullptr, nullptr, "Window:", nullptr},
    {"scale", "N", "pixels per screen pixel (1-8)", number(&HostOptions::scale, 1, 8), "1-8"},
    {"integer-scale", nullptr, "scale by whole numbers only", flag(&HostOptions::integer_scale)},
    {"no-aspect", nullptr, "square pixels, no 4:3 correction", flag(&HostOptions::no_aspect)},
    {"fullscreen", nullptr, "fill the screen", flag(&HostOptions::fullscreen)},
    {nullptr, nullptr, "Information:", nullptr},
    {"help", nullptr, "display this help and exit", flag(&HostOptions::help)},
    {"version", nullptr, "output version information and exit", flag(&HostOptions::version)},
};

// Looks for an exact name, given without its dashes. The result points into the constant table and
// stays valid for the whole run.
const Option* find_option(const std::string& name) {
    for (const Option& o : kOptions)
        if (o.name && name == o.name) return &o;
    return nullptr;
}

}  // namespace

// An unknown name gives false too, so false alone does not mean that the option takes a value.
bool option_is_flag(const std::string& name) {
    const Option* o = find_option(name);
    return o && !o->value;
}

// Checks the shape, then the ranges, then the calendar, and writes seconds only when all three
// pass.
bool parse_date(const std::string& t, int64_t& seconds) {
    int y, mo, d, h, mi, s;
    char tail;
    // The fixed places are checked first because sscanf alone would also take shorter fields, such
    // as a one-digit month.
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' ||
        t[16] != ':')
        return false;
    // The trailing %c has to find nothing, so exactly six conversions are right.
    // "2001-01-01T10:20:3x" has the right length, but the 'x' becomes a seventh conversion and the
    // text is refused.
    if (std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return false;
    // %2d also reads a sign, so "-1" can arrive as an hour and the lower bounds are needed. The
    // day has no upper bound here; the conversion below finds days the month does not have.
    if (y < 1980 || y > 2099 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 ||
        h < 0 || mi < 0 || s < 0)
        return false;
    int ny, nm, nd;
    // A day past the end of its month comes back as a date in a later one: 30 February 2001
    // returns as 2 March, and the months differ.
    civil_from_days(days_from_civil(y, mo, d), ny, nm, nd);
    if (ny != y || nm != mo || nd != d) return false;  // 2001-02-30 and the like
    seconds = civil_seconds(CivilTime{y, mo, d, h, mi, s});
    return true;
}

// On failure, out keeps whatever the arguments before the bad one have set, so a caller should not
// run with it.
bool parse_options(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h") {  // no video mode, the short form of --help
            out.help = true;
            continue;
        }
        // Single-dash words, the course name and even a bare "--" go to the player in their given
        // order; "--" does not end the host options.
        if (a.size() < 3 || a[0] != '-' || a[1] != '-') {
            out.player_args.push_back(a);
            continue;
        }
        // The first '=' splits the argument, so a value may hold others: "--mount=D=/games" has it
        // at index 7, which gives the name "mount" and the value "D=/games".
        size_t eq = a.find('=');
        std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        const Option* o = find_option(name);
        if (!o) {
            std::vector<std::string> names;
            for (const Option& known : kOptions)
                if (known.name) names.push_back(known.name);
            const std::string meant = nearest_name(name, names);
            error = "vorlane: unknown option --" + name +
                    (meant.empty() ? "" : "; did you mean --" + meant + "?") + " (see --help)";
            return false;
        }
        std::string value;
        if (!o->value) {
            // "--headless=yes" is an error, while in "--headless yes" the second word is left for
            // the next round and becomes a player argument.
            if (eq != std::string::npos) {
                error = "vorlane: --" + name + " takes no value";
                return false;
            }
        } else if (eq != std::string::npos) {
            value = a.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next word is taken as the value whatever it looks like: "--trace --speak" traces
            // to a file named "--speak" and does not turn speech on. Advancing i keeps the word
            // from being parsed again.
            value = args[++i];
        } else {
            error = "vorlane: --" + name + " needs a value (" + o->value + ")";
            return false;
        }
        // The message below adds o->value, which is null for a flag, so the apply of a flag must
        // return true.
        if (!o->apply(out, value)) {
            error = "vorlane: bad value for --" + name + ": '" + value + "' (" + o->value +
                    (o->range ? std::string(", ") + o->range : std::string()) + ")";
            return false;
        }
    }
    return true;
}

std::string options_help() {
    std::string s =
        "Usage: vorlane [OPTION]... [-MODE]... [COURSE]\n"
        "Plays a course (without one: a chooser in the window, AUTOEXEC.VRC headless;\n"
        ".VRC is added to a name without one, and COURSE.VRL is tried when COURSE.VRC is\n"
        "missing). A COURSE with '/' is a host path; its folder becomes drive C:. -MODE\n"
        "(-vga, -ega, -cga, -hgc, -txt) before COURSE asks for a video mode; a -MODE that\n"
        "names none gets the adapter's best one, and words after COURSE are ignored\n"
        "(with a warning).\n";
    for (const Option& o : kOptions) {
        if (!o.name) {
            s += std::string("\n") + o.help + "\n";
            continue;
        }
        // The short form is printed for this row alone, as -h is compared by hand in parse_options
        // and is not in the table.
        const bool help = std::string(o.name) == "help";
        std::string left = std::string(help ? "  -h, --" : "  --") + o.name +
                           (o.value ? std::string(" ") + o.value : "");
        // Help texts start at column 30. "--mount L=DIR" with its indent is 15 characters and is
        // padded; the adapter row is 37, so its text moves to the next line. A left part of
        // exactly 30 wraps too, which leaves at least one space between the columns.
        if (left.size() < 30)
            left.resize(30, ' ');
        else
            left += "\n" + std::string(30, ' ');
        s += left + o.help + "\n";
    }
    s += "\n"
         "Input script (--input): one command a line, each optionally after a time, MS\n"
         "(ms of player time) or +MS (after the line before); '#' outside quotes begins a\n"
         "comment. A line without a time comes after all that the line before it did.\n" +
         input_script_help() +
         "\n"
         "Keys in the window: F11 or Alt+Enter fullscreen, Pause or Alt+F11 pause, Alt+F12\n"
         "(held) fast forward, F12 screenshot (PNG into --screenshot-dir or the current\n"
         "folder), Ctrl+F12 sound off and on. The PC speaker plays through the default\n"
         "sound device; without one the window plays silently. Without a COURSE the\n"
         "window first offers the courses of the current folder and the recent ones.\n"
         "\n"
         "Options are read first from $XDG_CONFIG_HOME/vorlane/vorlane.conf (or\n"
         "~/.config/vorlane/vorlane.conf), or the --config FILE, as \"name = value\" lines\n"
         "(flags: yes or no; # comments); the command line wins.\n"
         "\n"
         "Exit status: 0 when the course ended; 1 when it could not start (not found, no\n"
         "course, its video mode not on the adapter, too little memory); 2 for a bad\n"
         "command line, no display, or an output file that cannot be written; 3 when no\n"
         "video mode at all can be set; 124 when the time limit ran out.\n";
    return s;
}

}  // namespace vorlane
