#include "script/interpreter.h"

#include <string_view>

#include "course/course_text.h"
#include "devices/waiting.h"
#include "player/player.h"
#include "script/command_table.h"
#include "script/flow_control.h"

namespace vorlane {

namespace {

// The text past its end holds only NULs; nothing there can run.
bool past_text(const Player& p, Pos line) {
    return line >= p.course.text_end;
}

// Out of line, so that the loop pays only the test of the pointer.
[[gnu::noinline, gnu::cold]] void tell_command(const Player& p, Pos line) {
    p.observer->command(p, line);
}

uint16_t key_code(uint16_t word) {
    if (word == 0) return 0;
    const uint8_t character = uint8_t(word);
    return character ? character : uint16_t(256 + (word >> 8));
}

// poll_key (take, any key) as the after-step of every command makes it: the look at
// the keyboard that finds nothing costs a poll and a test.
uint16_t take_waiting_key(Player& p) {
    Machine& m = p.m;
    m.poll(PollKind::Keyboard);
    uint16_t word;
    if (!m.bios.peek_key(word)) [[likely]]
        return 0;
    return key_code(m.bios.read_key());
}

}  // namespace

void reset_interpreter(Player& p) {
    InterpState& s = p.interp;
    s.current_line = 0;
    s.page_start = 0;
    s.page_number = 0;
    s.line_in_page = 0;
    s.stop_armed = 1;
}

void go_to_first_page(Player& p) {
    InterpState& s = p.interp;
    if (p.course.at(s.current_line) != '@') return;
    Pos line = s.current_line;
    for (int i = 0; i < 4; ++i) line = p.course.next_line(line);
    s.page_number = 1;
    s.line_in_page = 0;
    s.current_line = s.page_start = line;
}

uint16_t poll_key(Player& p, int mode) {
    Bios& bios = p.m.bios;
    uint16_t word = 0;
    bool waiting = bios.key_waiting(word);
    if (!(mode & kAnyKey) && (word & 0xFF) != kCtrlS) return 0;
    if ((mode & kWaitKey) && p.observer) p.observer->learner_waits(p);
    if (((mode & kTakeKey) && waiting) || (mode & kWaitKey)) word = bios.read_key();
    return key_code(word);
}

Result execute_line(Player& p, Pos line) {
    InterpState& s = p.interp;
    if constexpr (kTraceCommands) {
        if (p.observer) [[unlikely]]
            tell_command(p, line);
    }
    const uint8_t letter = p.course.at(line);
    const Command* c = is_command_letter(letter) ? find_command(letter) : nullptr;
    Result r = Result::GoOn;
    if (!c) {
        if (p.observer) p.observer->unknown_command(p, line);
    } else if (c->handler && !(c->erasing == Erasing::Skipped && s.erase_mode == 1)) {
        const Result result = c->handler(p, line);
        if (c->after != After::NextLine) r = result;
        if (c->after == After::EndsAtOnce) {
            s.erase_mode = 0;
            return r;
        }
    }

    s.erase_mode = 0;
    if (r != Result::Stop && s.pace_delay > kNoPause) pace(p, s.pace_delay);
    const uint16_t k = take_waiting_key(p);
    if (k) {
        s.last_key = k;
        if (k == kCtrlS) r = Result::Stop;
    }
    return r;
}

int run_page(Player& p) {
    InterpState& s = p.interp;
    CourseText& c = p.course;
    go_to_first_page(p);
    if (c.leading_number(s.current_line) != 0) {
        page_begin(p, s.current_line);
        s.pace_delay = 0;
        s.page_start = s.current_line;
        s.current_line = c.next_line(s.current_line);
    } else {
        while (s.stop_armed == 0 && c.at(s.current_line) != 'R' && !past_text(p, s.current_line))
            s.current_line = c.next_line(s.current_line);
    }
    s.stop_armed = 1;
    bool stop_request = false;
    while (c.is_command(s.current_line) && !past_text(p, s.current_line)) {
        if (execute_line(p, s.current_line) == Result::Stop) stop_request = true;
        if (c.at(s.current_line) == 'R') s.stop_armed = 1;
        if (stop_request && s.stop_armed == 1) return 0;
        s.current_line = c.next_line(s.current_line);
    }
    s.current_line = c.prev_line(s.current_line);
    return 1;
}

int run_course(Player& p) {
    InterpState& s = p.interp;
    CourseText& c = p.course;
    go_to_first_page(p);
    while (c.leading_number(s.current_line) != 1) {
        // A line that is neither a page header nor a command line, where a page
        // should start, or the end of the text without an end marker: the course
        // cannot go on, so it ends here as if its end marker had been reached.
        if (past_text(p, s.current_line) ||
            (c.leading_number(s.current_line) == 0 && !c.is_command(s.current_line)))
            break;
        if (run_page(p) == 0) return 0;
        s.current_line = c.next_line(s.current_line);
        ++s.page_number;
    }
    --s.page_number;
    s.current_line = c.prev_line(s.current_line);
    return 1;
}

}  // namespace vorlane
