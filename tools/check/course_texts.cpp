/*
 * Turns what a course writes on the screen into separate UTF-8 lines and adds them to the report
 * with their place. add_texts() finds the text, in a write command itself or in a button's action,
 * and text_lines() goes through it byte by byte.
 */
#include "course_texts.h"

#include "course/descriptions.h"
#include "course/field_access.h"
#include "course/field_values.h"
#include "platform/cp437.h"
#include "player/player.h"

namespace vorlane::check {
namespace {

bool blank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

std::vector<std::string> text_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    // `field` says a field is open now, `has_field` that the current line shows part of one. The
    // second keeps a line whose only content is an empty field, while other blank lines are
    // dropped.
    bool field = false, has_field = false;
    // Closes an open field at the line's end and opens it again on the next: A, 0x10, b, "|", c,
    // 0x11 gives "A[b]" and "[c]".
    auto end_line = [&] {
        if (field) line += ']';
        if (has_field || !blank(line)) lines.push_back(cp437_to_utf8(line));
        line.clear();
        has_field = field;
        if (field) line += '[';  // a field that goes on into the next line
    };
    for (char c : text) {
        if (c == '\0') break;
        if (c == '|' || c == '~') {
            end_line();
        } else if (uint8_t(c) == kFieldStart && !field) {
            field = has_field = true;
            line += '[';
        } else if (uint8_t(c) == kFieldEnd && field) {
            field = false;
            line += ']';
        } else if (uint8_t(c) != kFieldStart && uint8_t(c) != kFieldEnd) {
            line += c;
        }
    }
    // The last line has no break after it. A text that ends in "|" outside a field adds no extra
    // line.
    if (!line.empty()) end_line();
    return lines;
}

void add_texts(const Player& p, CourseReport& r, const LineAt& at) {
    const CourseText& t = p.course;
    Pos line = at.pos;
    const char* kind = "text";
    if (t.at(line) == 'b') {
        // A button's action is a whole command line, which may write a text.
        if (t.line_length(line) <= fields::box::action.offset) return;
        // Moves on to the action inside the same line, which is then read like a command of its
        // own.
        line = where(line, fields::box::action);
        kind = "button";
    }
    if (t.at(line) != 'W') return;
    for (std::string& s : text_lines(read(t, line, fields::write::text)))
        r.texts.push_back(ShownText{at.file_line, at.page, at.line_in_page, kind, std::move(s)});
}

}  // namespace vorlane::check
