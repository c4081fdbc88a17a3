/*
 * Takes the player from its command line through setup and loading to a running course, and ends
 * the run. player_main fixes the order: the options go into p.shell before setup, which is given
 * the mode they ask for, and the course name is built only after that. What one step leaves for
 * the next lies in p.shell and p.course. A failed load and a finished course both end in shutdown,
 * which does not return.
 */
#include "startup/startup.h"

#include "course/upgrade.h"
#include "devices/shutdown.h"
#include "platform/dos_names.h"
#include "player/draw_state.h"
#include "player/messages.h"
#include "player/paths.h"
#include "player/player.h"
#include "script/interpreter.h"
#include "script/loader.h"
#include "startup/setup.h"

namespace vorlane {

namespace {

// The title: a double frame of 64 x 15 with a single inner box of 48 columns on
// frame rows 3 to 10, starting at the frame's ninth column (code page 437).
const char* const kTitle[15] = {
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
    "\xBA                                                              \xBA",
    "\xBA       "
    "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xBF       \xBA",
    "\xBA       \xB3                VORLANE RUNTIME               \xB3       \xBA",
    "\xBA       \xB3                 Version 3.01                 \xB3       \xBA",
    "\xBA       \xB3                                              \xB3       \xBA",
    "\xBA       \xB3        Wiedergabe von Lernprogrammen         \xB3       \xBA",
    "\xBA       \xB3                                              \xB3       \xBA",
    "\xBA       \xB3                                              \xB3       \xBA",
    "\xBA       "
    "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xD9       \xBA",
    "\xBA                                                              \xBA",
    "\xBA                      Bitte einen Moment ...                  \xBA",
    "\xBA                                                              \xBA",
    "\xBA                                                              \xBA",
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
};

}  // namespace

void show_title(Player& p) {
    Gfx& gfx = p.m.gfx;
    gfx.clear_screen(0);
    for (int i = 0; i < 15; ++i) {
        // Counted from 1, the frame covers rows 6 to 20 and columns 9 to 72, which centres it on a
        // screen of 80 x 25.
        gfx.text_position(6 + i, 9);
        gfx.out_text(kTitle[i]);
    }
    gfx.text_position(24, 1);
    // Keys neither end the wait nor are read.
    int32_t start = p.m.bios.clock_ms();
    while (p.m.bios.clock_ms() - start < kTitleMs) {
    }
}

size_t read_options(Player& p, const std::vector<std::string>& args) {
    // As many arguments as the DOS argument count, the player's name included.
    size_t i = 1;
    // The first argument that is empty or has no dash ends the options, so a dash after the course
    // name is not looked at. With the player's name, "-a", "-b" and "demo" the request ends as "B"
    // and the result is 3.
    while (i < args.size() && !args[i].empty() && args[i][0] == '-') {
        p.shell.mode_request = dos_upper(std::string_view(args[i]).substr(1));
        p.shell.use_course_mode = false;
        ++i;
    }
    return i;
}

void player_main(Player& p, const std::vector<std::string>& args) {
    ShellState& s = p.shell;
    s.program_path = find_program_path(p, args.empty() ? std::string() : args[0]);
    show_title(p);
    size_t course_arg = args.empty() ? 0 : read_options(p, args);
    setup(p, s.mode_request);

    // An index equal to args.size() means the options used up the line, and 0 that there were no
    // arguments at all; both lead to the default course.
    std::string name =
        s.start_dir + (course_arg > 0 && course_arg < args.size() ? dos_upper(args[course_arg])
                                                                  : std::string("AUTOEXEC.VRC"));
    // The search starts at the file part, so a dot in a directory does not count: "C:\A.B\DEMO"
    // becomes "C:\A.B\DEMO.VRC".
    if (name.find('.', file_part(name)) == std::string::npos) name += ".VRC";

    int loaded = load_course(p, name);
    if (loaded < 0) {
        // A negative result other than kLoadMissing is reported as the video mode alert.
        raise_alert(p, loaded == kLoadMissing ? kAlertNotFound : kAlertVideoMode);
        shutdown(p, 1);
    }
    upgrade_course(p.course);
    // The mask takes the course's directory but keeps its old file pattern: with "D:\LIB\*.VRC"
    // before and "C:\K\DEMO.VRC" loaded it becomes "C:\K\*.VRC".
    std::string previous_mask = s.course_mask;
    s.course_path = name;
    s.course_mask =
        name.substr(0, file_part(name)) + previous_mask.substr(file_part(previous_mask));
    version_step(p);
    reset_interpreter(p);
    reset_draw_state(p);
    run_course(p);
    shutdown(p, 0);
}

}  // namespace vorlane
