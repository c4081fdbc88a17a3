/*
 * Writes key, pointer, button and screenshot events as script lines. Typed characters are held
 * back and gathered into one text line; an event that writes another line ends that text first,
 * which keeps the lines in order.
 */
#include "frontend/input_recorder.h"

#include "frontend/key_names.h"
#include "platform/cp437.h"

namespace vorlane {

namespace {

const char* const kButtons[] = {"left", "right", "middle"};

// A character that a text line can carry: printable, and not its quote.
bool typed_character(uint16_t word) {
    const uint8_t c = uint8_t(word);
    return c >= 0x20 && c != 0x7F && c != '"';
}

}  // namespace

void InputRecorder::line(uint64_t ms, const std::string& text) {
    // Three characters gathered from 5230 replay until 5232, so a press at 5231 is written as 5232
    // and does not land inside the text.
    if (ms < floor_) ms = floor_;
    std::fprintf(out_, "%llu %s\n", static_cast<unsigned long long>(ms), text.c_str());
    std::fflush(out_);
}

void InputRecorder::end_text() {
    if (text_keys_ == 0) return;
    const std::string text = "text \"" + text_ + "\"";
    const uint64_t last = text_ms_ + text_keys_ - 1;
    text_.clear();
    text_keys_ = 0;
    line(text_ms_, text);
    // Raised only after the line is out: earlier, line() would move the text itself to its own
    // end.
    floor_ = last;
}

void InputRecorder::key(uint64_t ms, uint16_t word) {
    if (typed_character(word)) {
        // A text line replays its characters a millisecond apart: a character that
        // came later than that begins a new line.
        if (text_keys_ > 0 && ms > text_ms_ + text_keys_) end_text();
        if (text_keys_ == 0) text_ms_ = ms < floor_ ? floor_ : ms;
        text_ += cp437_to_utf8(std::string(1, char(word & 0xFF)));
        ++text_keys_;
        return;
    }
    end_text();
    line(ms, "key " + key_name(word));
}

void InputRecorder::pointer(uint64_t ms, int x, int y) {
    if (x == x_ && y == y_) return;
    end_text();
    x_ = x;
    y_ = y;
    line(ms, "mouse " + std::to_string(x) + " " + std::to_string(y));
}

void InputRecorder::button(uint64_t ms, int button, bool down, int x, int y) {
    if (button < 0 || button > 2) return;
    pointer(ms, x, y);
    // Still needed here, as pointer() returns early, with the text still held, when the position
    // is unchanged.
    end_text();
    line(ms, std::string(down ? "press " : "release ") + kButtons[button]);
}

void InputRecorder::screenshot(uint64_t ms, const std::string& file) {
    end_text();
    line(ms, "screenshot \"" + file + "\"");
}

void InputRecorder::finish() {
    end_text();
}

}  // namespace vorlane
