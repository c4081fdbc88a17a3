#pragma once
// Input scripts: what the learner does in a headless run, in player time. One line a
// command, each line optionally beginning with a time; '#' outside quotes begins a
// comment, blank lines are ignored:
//
//   [TIME] COMMAND [# comment]
//   TIME: MS (ms of player time since the start) or +MS (after the line before)
//
//   wait MS                 MS ms pass before the next line
//   key NAME                one key (frontend/key_names.h)
//   text TEXT               the characters, one key a millisecond; TEXT is "..." or
//                           the rest of the line ("type" is another name for it)
//   mouse X Y               the pointer moves to (X, Y), X 0-719, Y 0-479
//   press BUTTON            left, right or middle goes down
//   release BUTTON          ... and up
//   click [X Y] [BUTTON]    moves there, presses, releases 100 ms later (left unless
//                           named; the button may also come first)
//   screenshot FILE         the screen as PNG, FILE "..." or the rest of the line
//
// A line without a time takes effect after everything the line before it produced:
// after the last character of a text, after a click's release, after a wait. A line
// with an absolute time takes effect then, which may not be before the line before it
// began. Quotes are "..." or '...' around a word; a quote that does not close is a
// character like any other.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/key_names.h"

namespace vorlane {

class VirtualHost;

enum class InputKind { Key, Mouse, Press, Release, Screenshot };

struct InputEvent {
    uint64_t at_ms = 0;
    InputKind kind = InputKind::Key;
    uint16_t key = 0;  // BIOS key word
    int x = 0, y = 0;  // Mouse
    int button = 0;    // 0 left, 1 right, 2 middle
    std::string file;  // Screenshot
    int line = 0;      // where it stands in the script
};

// False with "vorlane: FILE:LINE: ..." in error.
bool parse_input_script(const std::string& text, const std::string& file_name,
                        std::vector<InputEvent>& out, std::string& error);
// The grammar as --help shows it, one line a command.
std::string input_script_help();

// What a screenshot of the script that cannot be written throws from inside the run.
struct OutputFailed {
    std::string reason;  // "vorlane: ..."
};

// Schedules the events on the host. A screenshot that cannot be written ends the run
// by throwing OutputFailed.
void schedule_input(VirtualHost& host, const std::vector<InputEvent>& events);

}  // namespace vorlane
