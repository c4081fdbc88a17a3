#include "script/interaction_fields.h"

#include <string_view>

#include "expr/evaluator.h"
#include "expr/number_format.h"
#include "expr/vars.h"
#include "player/player.h"
#include "script/interpreter.h"

namespace vorlane {

namespace {

constexpr size_t kShownDigits = 11;
constexpr double kLargestShown = 999999999.0;

bool is_space(uint8_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// atoi as a 16-bit C library did it: blanks, a sign, digits, the low 16 bits kept.
int16_t read_integer(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && is_space(uint8_t(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint16_t v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = uint16_t(v * 10 + (s[i++] - '0'));
    return int16_t(negative ? uint16_t(-v) : v);
}

std::string field_chars(const CourseText& t, Pos line, FieldBounds f) {
    std::string s;
    for (Pos i = f.start; i <= f.end; ++i) s += char(t.at(line + i));
    return s;
}

// Writes `text` into the field, as much as fits, and blanks the rest of it. A line
// before the 'I' line is redrawn so that the screen shows the new contents; a later
// one shows them when it is reached.
void fill_field(Player& p, const InputCall& c, FieldBounds f, std::string_view text) {
    const bool drawn = c.target < c.line;
    if (drawn) {
        p.interp.erase_mode = 1;
        execute_line(p, c.target);
    }
    size_t k = 0;
    for (Pos i = f.start; i <= f.end; ++i, ++k)
        p.course.set(c.target + i, k < text.size() ? uint8_t(text[k]) : uint8_t(' '));
    if (drawn) execute_line(p, c.target);
}

}  // namespace

FieldBounds field_bounds(const CourseText& t, Pos line) {
    const uint32_t length = t.line_length(line);
    FieldBounds f;
    bool start_found = false, end_found = false;
    f.end = length > 0 ? length - 1 : 0;
    for (Pos i = kFieldText; i < length && !(start_found && end_found); ++i) {
        const uint8_t b = t.at(line + i);
        if (b == kFieldStart && !start_found) {
            f.start = i + 1;
            start_found = true;
        } else if (b == kFieldEnd && !end_found) {
            f.end = i - 1;
            end_found = true;
        }
    }
    // A line that ends before its text has no field.
    if (length <= kFieldText) f.end = kFieldText - 1;
    return f;
}

std::string field_string(const CourseText& t, Pos line, FieldBounds f, bool keep_first) {
    std::string s = field_chars(t, line, f);
    if (s.size() > VarString::kMax) s.resize(VarString::kMax);
    const size_t keep = keep_first && !s.empty() ? 1 : 0;
    while (s.size() > keep && s.back() == ' ') s.pop_back();
    return s;
}

void store_field_value(Player& p, uint8_t var, const CourseText& t, Pos line, FieldBounds f) {
    const std::string s = field_chars(t, line, f);
    if (var >= 'A' && var <= 'Z')
        set_numeric(p.vars, var, read_decimal(s));
    else
        set_flag(p.vars, var, read_integer(s) != 0 ? 1 : 0);
}

Result take_value(Player& p, const InputCall& c, FieldBounds f) {
    store_field_value(p, c.var, p.course, c.target, f);
    return Result::GoOn;
}

Result take_text(Player& p, const InputCall& c, FieldBounds f) {
    set_string(p.vars, c.var, field_string(p.course, c.target, f, true));
    return Result::GoOn;
}

Result show_number(Player& p, const InputCall& c, FieldBounds f) {
    double value = var_number(p.vars, c.var);
    if (value > kLargestShown) value = kLargestShown;
    std::string shown = format_number(value);
    if (shown.size() > kShownDigits) shown.resize(kShownDigits);
    fill_field(p, c, f, shown);
    return Result::GoOn;
}

Result show_text(Player& p, const InputCall& c, FieldBounds f) {
    const std::string text(var_string(p.vars, c.var));
    fill_field(p, c, f, text);
    return Result::GoOn;
}

}  // namespace vorlane
