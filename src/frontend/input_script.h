#pragma once
// Input scripts: what the learner does in a headless run, at given times of player
// time. One event a line; '#' starts a comment.
//
//   TIME key NAME          a key: Enter, Esc, Tab, Backspace, Space, F1-F10, Up, Down,
//                          Left, Right, Home, End, PgUp, PgDn, Ins, Del, Ctrl+X, Alt+X,
//                          Ctrl+Break, a single character ('a', "a" or a), or a BIOS
//                          key word in hex (0x1C0D)
//   TIME type "TEXT"       one key per character, 1 ms apart (UTF-8 umlauts and sharp s
//                          are typed as their code page 437 characters)
//   TIME mouse X Y         the pointer moves to screen pixel (X, Y)
//   TIME press BUTTON      left, right or middle goes down
//   TIME release BUTTON
//   TIME click BUTTON [X Y]  moves there (when given), presses, releases 50 ms later
//   TIME screenshot FILE   writes the screen as PNG (a host path)
//
// TIME is milliseconds of player time, absolute ("1500") or after the previous
// line's time ("+200").
#include <cstdint>
#include <string>
#include <vector>

namespace vorlane {

class VirtualHost;

enum class InputKind { Key, Mouse, Press, Release, Screenshot };

struct InputEvent {
    uint64_t at_ms = 0;
    InputKind kind = InputKind::Key;
    uint16_t key = 0;    // BIOS key word
    int x = 0, y = 0;    // Mouse
    int button = 0;      // 0 left, 1 right, 2 middle
    std::string file;    // Screenshot
    int line = 0;        // where it stands in the script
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
