#pragma once
// --record: the window's session as an input script that a headless run plays again,
// one event a line at its absolute player time:
//
//   4012 key Enter             keys by name, Ctrl+X, Alt+X, 'c', or 0x1C0D
//   5230 text "Eva"            typed characters (a '"' is a key line of its own)
//   6100 mouse 320 200         the pointer, where the course looked at it after it moved
//   6100 press left            buttons, at the pointer's last position
//   6180 release left
//   7000 screenshot ./vorlane-20260101-120000.png    where F12 was pressed
//
// Characters typed one right after another (no later than one a millisecond, as a text
// line replays them) share a text line. Every line is written out at once, so that
// the recording survives however the run ends.
#include <cstdint>
#include <cstdio>
#include <string>

namespace vorlane {

class InputRecorder {
public:
    explicit InputRecorder(std::FILE* out) : out_(out) {}
    ~InputRecorder() { finish(); }
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // A key word the keyboard buffer took.
    void key(uint64_t ms, uint16_t word);
    // The pointer's driver position as the course polls it.
    void pointer(uint64_t ms, int x, int y);
    // A button (0 left, 1 right, 2 middle) went down or up with the pointer at (x, y).
    void button(uint64_t ms, int button, bool down, int x, int y);
    void screenshot(uint64_t ms, const std::string& file);
    // Writes what is still held (a text line).
    void finish();

private:
    void line(uint64_t ms, const std::string& text);
    void end_text();

    std::FILE* out_;
    std::string text_;  // UTF-8 characters of the text line being gathered
    size_t text_keys_ = 0;
    uint64_t text_ms_ = 0;
    int x_ = -1, y_ = -1;  // the position written last
    uint64_t floor_ = 0;   // no line before this: the last text line's last character
};

}  // namespace vorlane
