// 'I': the course talks with the learner. Positions: sub-command 1, target line 2-3
// (base-96: the n-th line after the page header), variable letter 4.
#include <optional>
#include <string_view>

#include "course/descriptions.h"
#include "course/field_access.h"
#include "devices/shutdown.h"
#include "devices/waiting.h"
#include "expr/vars.h"
#include "player/player.h"
#include "script/commands.h"
#include "script/interaction_fields.h"
#include "script/interpreter.h"

namespace vorlane {

namespace {

namespace draw = fields::draw;

// The lines whose first field is a point (begins_with_point), and those with a base-96
// number after the letter and its kind (holds_number_target).
static_assert(draw::at.offset == fields::area::at.offset);
static_assert(fields::flow::target.offset == fields::input::target.offset);
constexpr Pos kPointEnd = draw::at.offset + draw::at.width;  // one past the first point
constexpr Pos kNumberEnd = fields::flow::target.offset + fields::flow::target.width;

constexpr uint16_t kHeldClickWait = kWaitForKey | kWaitForAnyKey | kWaitTakesKey | kWaitForPress |
                                    kWaitForRelease | kWaitForMove | kWaitShowsPointer;  // 0x15F
constexpr uint16_t kClickWait =
    kWaitForKey | kWaitForAnyKey | kWaitTakesKey | kWaitForPress | kWaitShowsPointer;  // 0x10F

// The lines of the current page after its header, as its line count says.
template <typename Visit>
void for_page_lines(Player& p, Visit visit) {
    const CourseText& t = p.course;
    const int count = t.leading_number(p.interp.page_start);
    Pos line = p.interp.page_start;
    for (int i = 1; i < count; ++i) {
        line = t.next_line(line);
        if (line >= t.text_end || !visit(line)) return;
    }
}

// The n-th line after the page header; n outside 1 .. count - 1 names the header.
Pos target_line(const Player& p, Pos line) {
    const CourseText& t = p.course;
    const int n = read(t, line, fields::input::target);
    Pos target = p.interp.page_start;
    if (n >= 1 && n < t.leading_number(target))
        for (int i = 0; i < n; ++i) target = t.next_line(target);
    return target;
}

Result key_result(Player& p, uint16_t key) {
    p.interp.last_key = key;
    return key == kCtrlS ? Result::Stop : Result::GoOn;
}

// B: a click on a button area of the page ('b' lines: a box and the command that a
// click on it runs), or a key.
Result wait_for_button(Player& p) {
    for (;;) {
        wait_event(p, kWaitPollMouse, std::nullopt);
        // A click still held from before is let go first; a movement with the button
        // held counts as a click at the new place.
        uint16_t event = 0;
        if (p.mouse.mouse_buttons != 0) event = wait_event(p, kHeldClickWait, std::nullopt);
        if (p.mouse.mouse_buttons == 0) event = wait_event(p, kClickWait, std::nullopt);
        if (is_key_event(event)) return key_result(p, event);

        const int mx = p.mouse.mouse_x, my = p.mouse.mouse_y;
        bool buttons = false, hit = false;
        Result result = Result::GoOn;
        for_page_lines(p, [&](Pos line) {
            if (p.course.at(line) != 'b') return true;
            buttons = true;
            const Point at = read(p.course, line, draw::at);
            const Point size = read(p.course, line, draw::size);
            if (mx < at.x || mx > at.x + size.x || my < at.y || my > at.y + size.y) return true;
            hit = true;
            // A line too short to hold an action has none.
            const Pos action = where(line, fields::box::action);
            const bool has_action = p.course.line_length(line) > fields::box::action.offset;
            const uint8_t letter = has_action ? p.course.at(action) : 0;
            if (has_action) result = execute_line(p, action);
            // 'D' actions let the buttons beneath have their turn too.
            return result == Result::GoOn && letter == 'D';
        });
        if (result != Result::GoOn) return result;
        if (!buttons || hit) return Result::GoOn;
        error_beep(p);
    }
}

// E: every marked, non-empty field of the page becomes blanks; lines already drawn
// are drawn again without their contents.
Result clear_fields(Player& p, Pos input_line) {
    p.interp.last_key = 0;
    for_page_lines(p, [&](Pos line) {
        if (p.course.at(line) != 'W') return true;
        const FieldBounds f = field_bounds(p.course, line);
        if (!f.marked() || f.empty()) return true;
        const bool drawn = line < input_line;
        if (drawn) {
            p.interp.erase_mode = 1;
            execute_line(p, line);
        }
        for (Pos i = f.start; i <= f.end; ++i) p.course.set(line + i, ' ');
        if (drawn) execute_line(p, line);
        return true;
    });
    return Result::GoOn;
}

// Whether the target line is of one of the kinds and long enough to hold the field
// that ends before `end`: a shorter line is left as it is, so that writing never runs
// over its NUL into the next line.
bool holds_field(const Player& p, Pos target, bool (*of_kind)(uint8_t letter), Pos end) {
    return of_kind(p.course.at(target)) && p.course.line_length(target) >= end;
}

// O: the variable as the base-96 number of a 'D', 'G' or 'I' line.
void set_number_parameter(Player& p, const InputCall& c) {
    if (!holds_field(p, c.target, holds_number_target, kNumberEnd)) return;
    const int v = var_int(p.vars, c.var);
    const uint8_t high = uint8_t(v / 96 + 32), low = uint8_t(v % 96 + 32);
    // A value whose characters would hold a NUL would cut the line in two.
    if (high == 0 || low == 0) return;
    const Pos at = where(c.target, fields::flow::target);
    p.course.set(at, high);
    p.course.set(at + 1, low);
}

// X, Y: the variable as the x or y of a drawing line's first point (10 bits each).
void set_coordinate(Player& p, const InputCall& c, bool x) {
    if (!holds_field(p, c.target, begins_with_point, kPointEnd)) return;
    Point at = read(p.course, c.target, draw::at);
    (x ? at.x : at.y) = var_int(p.vars, c.var);
    encode_point(p.course, where(c.target, draw::at), at.x, at.y);
}

using FieldCommand = Result (*)(Player&, const InputCall&, FieldBounds);

struct FieldSubCommand {
    char letter;
    FieldCommand run;
};

Result type_number(Player& p, const InputCall& c, FieldBounds f) {
    return type_into_field(p, c, f, false);
}
Result type_text(Player& p, const InputCall& c, FieldBounds f) {
    return type_into_field(p, c, f, true);
}

constexpr FieldSubCommand kFieldCommands[] = {
    {'C', take_value}, {'P', type_number}, {'T', type_text},
    {'S', take_text},  {'V', show_number}, {'W', show_text},
};

}  // namespace

Result cmd_input(Player& p, Pos line) {
    const uint8_t sub = read(p.course, line, fields::input::sub);
    switch (sub) {
        case 'B':
            return wait_for_button(p);
        case 'E':
            return clear_fields(p, line);
        case 'K':
            return key_result(p, poll_key(p, kTakeKey | kAnyKey | kWaitKey));
        default:
            break;
    }
    const InputCall call{line, target_line(p, line), read(p.course, line, fields::input::var)};
    switch (sub) {
        case 'O':
            set_number_parameter(p, call);
            return Result::GoOn;
        case 'X':
        case 'Y':
            set_coordinate(p, call, sub == 'X');
            return Result::GoOn;
        default:
            break;
    }
    for (const FieldSubCommand& s : kFieldCommands) {
        if (s.letter != char(sub)) continue;
        if (p.course.at(call.target) != 'W') return Result::GoOn;
        const FieldBounds f = field_bounds(p.course, call.target);
        return f.empty() ? Result::GoOn : s.run(p, call, f);
    }
    return Result::GoOn;
}

}  // namespace vorlane
