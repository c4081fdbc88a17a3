// P and T: the learner types into the field of a 'W' line. The line is redrawn up to
// the field, a cursor shows where the next character goes, and what is typed is
// stored in the line (and so in a saved course) and in the variable.
#include <string>
#include <string_view>

#include "course/descriptions.h"
#include "course/field_access.h"
#include "expr/vars.h"
#include "gfx/draw_fields.h"
#include "gfx/text_render.h"
#include "player/draw_state.h"
#include "player/player.h"
#include "script/interaction_fields.h"
#include "script/interpreter.h"

namespace vorlane {

namespace {

constexpr uint16_t kBackspace = 8;
constexpr uint16_t kEnter = 13;
constexpr std::string_view kNumberSigns = ".+-";

bool accepted(uint16_t key, bool text) {
    if (text) return true;
    return (key >= '0' && key <= '9') || kNumberSigns.find(char(key)) != std::string_view::npos;
}

int16_t advance_of(Player& p, uint8_t c) {
    const char ch = char(c);
    return char_advance(p, std::string_view(&ch, 1), 1);
}

// Tells an observer where the learner types (Typing, before the first key) and what
// the field holds once typing ends (Field), between the pen positions from and to.
void tell_field(Player& p, TextKind kind, Pos line, FieldBounds f, int16_t from, int fg, int bg) {
    if (!p.observer) return;
    std::string text;
    if (kind == TextKind::Field)
        for (Pos i = f.start; i <= f.end; ++i) text += char(p.course.at(line + i));
    TextRun r;
    r.kind = kind;
    r.source = line;
    r.text = text;
    r.x0 = int16_t(from + 16) / 32;
    const int16_t to = int16_t(p.text.text_pen_x - p.fonts.font_char_spacing * 32);
    r.x1 = kind == TextKind::Field ? int16_t(to + 16) / 32 - 1 : r.x0 - 1;
    r.y0 = p.text.text_pen_y;
    r.y1 = r.y0 + p.fonts.font_cell_height - 1;
    r.colour = fg;
    r.under = bg;
    r.xor_mode = p.draw.write_mode == WriteMode::Xor;
    p.observer->text_drawn(p, r);
}

}  // namespace

Result type_into_field(Player& p, const InputCall& c, FieldBounds f, bool text) {
    CourseText& t = p.course;
    TextState& pen = p.text;
    const Pos line = c.target;

    p.interp.erase_mode = 1;
    execute_line(p, line);

    // Typing goes from left to right: the line keeps its spacing and is left-aligned
    // from now on.
    const Pos spacing_align = where(line, fields::write::spacing_align);
    const int v = int(t.at(spacing_align)) - 32;
    t.set(spacing_align, uint8_t(32 + 6 * (v / 6)));

    // The text before the field, which leaves the pen where the field begins.
    const uint8_t at_start = t.at(line + f.start);
    t.set(line + f.start, 0);
    const ColourFields colours = read_colour_fields(p, line);
    execute_line(p, line);
    t.set(line + f.start, at_start);

    const int fg = colours.colour, bg = colours.recorded;
    // In XOR a character drawn again disappears; otherwise it is drawn in the
    // background colour.
    auto erasing_colours = [&] {
        if (p.draw.write_mode == WriteMode::Xor)
            set_text_colours(p, fg, bg);
        else
            set_text_colours(p, bg, bg);
    };

    const int16_t field_x = pen.text_pen_x;
    tell_field(p, TextKind::Typing, line, f, field_x, fg, bg);
    Pos at = f.start;
    for (;;) {
        toggle_text_cursor(p, pen.text_pen_x, pen.text_pen_y);
        const uint16_t key = poll_key(p, kTakeKey | kAnyKey | kWaitKey);
        toggle_text_cursor(p, pen.text_pen_x, pen.text_pen_y);
        apply_mode_field(p, line);  // the cursor is drawn in its own write mode
        if (key == kEnter || key == kCtrlS) break;
        // Ctrl+Break's empty key, and keys without a character (cursor and function
        // keys), type nothing.
        if (key == 0 || key > 0xFF) continue;
        if (key == kBackspace) {
            if (at > f.start) {
                erasing_colours();
                --at;
                const uint8_t gone = t.at(line + at);
                pen.text_pen_x = int16_t(pen.text_pen_x - advance_of(p, gone));
                draw_char(p, pen.text_pen_x, pen.text_pen_y, gone);
                pen.text_pen_x = int16_t(pen.text_pen_x - advance_of(p, gone));
            }
            continue;
        }
        if (at > f.end || !accepted(key, text)) continue;
        set_text_colours(p, fg, bg);
        draw_char(p, pen.text_pen_x, pen.text_pen_y, uint8_t(key));
        t.set(line + at, uint8_t(key));
        ++at;
    }

    erasing_colours();
    for (; at <= f.end; ++at) {
        t.set(line + at, ' ');
        draw_char(p, pen.text_pen_x, pen.text_pen_y, ' ');
    }
    tell_field(p, TextKind::Field, line, f, field_x, fg, bg);

    if (text)
        set_string(p.vars, c.var, field_string(t, line, f, false));
    else
        store_field_value(p, c.var, t, line, f);

    // The rest of the line, from the field's end byte on, in the line's own colours.
    const Pos rest = f.end + 1;
    const std::string after = t.line_length(line) > rest ? t.text_from(line + rest) : std::string();
    set_text_colours(p, fg, bg);
    draw_text(p, pen.text_pen_x, pen.text_pen_y, after, line);
    return Result::GoOn;
}

}  // namespace vorlane
