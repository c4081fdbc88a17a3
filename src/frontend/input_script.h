#pragma once
// Input scripts: what the learner does in a headless run, at given times of player
// time. One command a line; blank lines and lines beginning with '#' are ignored.
//
//   wait MS                MS ms of player time pass before the next line acts
//   key NAME               a key: Enter, Esc, Tab, Backspace, Space, F1-F10, Up, Down,
//                          Left, Right, Home, End, PgUp, PgDn, Ins, Del, Ctrl+A-Ctrl+Z,
//                          Alt+X, Ctrl+Break, one character (UTF-8, 'a' or "a"), or a
//                          BIOS key word in hex (0x1C0D)
//   text STRING            the rest of the line, one key per character, 1 ms apart
//   mouse X Y              the pointer moves to screen pixel (X, Y)
//   press BUTTON           left, right or middle goes down
//   release BUTTON
//   click X Y [BUTTON]     moves there, presses, and releases 100 ms later (left
//                          unless named); the next line acts after the release
//   screenshot FILE        writes the screen as PNG (a host path)
//
// A line may also begin with a time, "1500 key a" (ms of player time) or "+200 key a"
// (after the previous line); such timed lines take '#' comments at their end, type
// text with `type "TEXT"` and click with `click BUTTON [X Y]`.
#include <cstdint>
#include <string>
#include <vector>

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
// The BIOS key word of a key name as the script writes it; false when unknown.
bool key_word(const std::string& name, uint16_t& word);
// The key word of a code page 437 character typed on a US keyboard.
uint16_t key_of_char(uint8_t c);

// Schedules the events on the host; screenshots that fail write a line to the error
// stream and the run goes on.
void schedule_input(VirtualHost& host, const std::vector<InputEvent>& events);

}  // namespace vorlane
