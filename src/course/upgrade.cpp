#include "course/upgrade.h"

#include <cstring>

#include "course/descriptions.h"
#include "course/page_header.h"

namespace vorlane {
namespace {

// The fields the rewrite changes, where the current descriptions have them.
constexpr uint32_t kModeAt = fields::draw::mode_pattern.offset;
static_assert(fields::draw::mode.offset == kModeAt && fields::picture::mode.offset == kModeAt);
constexpr uint32_t kColourAt = fields::draw::colour.offset;
constexpr uint32_t kGroup = enc_item_width(fields::palette::colours.enc);

// Old assignment lines wrote "MA5"; the current form is "MA=5".
bool needs_equals(const CourseText& t, Pos line) {
    return t.line_length(line) >= 3 && t.at(line + 2) != '=' && t.at(line + 2) != '$';
}

// Palette groups of seven characters kept only the top two bits of each component;
// they become the levels 0, 21, 42 and 63. Only characters inside the line change.
void rewrite_palette(CourseText& t, Pos line) {
    uint32_t length = t.line_length(line);
    for (uint32_t group = fields::palette::colours.offset; group < length; group += kGroup)
        for (uint32_t i = group + 1; i < group + kGroup && i < length; ++i)
            t.set(line + i, uint8_t((t.at(line + i) - 32) / 16 * 21 + 32));
}

// Fields are only ever rewritten inside their own line: a short line must not have
// its neighbour's first bytes changed.
void set_inside(CourseText& t, Pos line, uint32_t offset, uint8_t value) {
    if (offset < t.line_length(line)) t.set(line + offset, value);
}

// Rewrites one line in place; `inserted` counts the '=' signs that go in.
void rewrite_line(CourseText& t, Pos line, uint32_t& inserted) {
    uint8_t c = t.at(line);
    switch (c) {
        case 'B':
        case 'b':
            if ((t.at(line + kModeAt) & 3) == 3) set_inside(t, line, kModeAt, 'C');
            break;
        case 'M':
        case 'm':
            t.set(line, 'M');
            if (needs_equals(t, line)) {
                uint8_t* base = t.writable();
                std::memmove(base + line + 3, base + line + 2, t.text_end - (line + 2));
                base[line + 2] = '=';
                ++t.text_end;
                ++inserted;
            }
            break;
        case 'W':
            if ((t.at(line + kModeAt) & 3) == 1)
                set_inside(t, line, kModeAt, uint8_t(t.at(line + kModeAt) + 1));
            break;
        case 'a':
            rewrite_palette(t, line);
            break;
        case 'l':
            set_inside(t, line, kColourAt, '!');
            set_inside(t, line, kModeAt, 'A');
            break;
        default:
            if (c == ' ' || (c >= '0' && c <= '9'))  // a page header
                set_inside(t, line, header_fields::kMark, header_fields::kWrittenMark);
            break;
    }
}

// The '=' signs the rewrite would insert, counted before anything changes.
uint32_t equals_needed(const CourseText& t) {
    uint32_t n = 0;
    for (Pos p = t.next_line(t.next_line(t.next_line(t.next_line(0))));
         p < t.text_end && t.leading_number(p) != 1; p = t.next_line(p)) {
        uint8_t c = t.at(p);
        if ((c == 'M' || c == 'm') && needs_equals(t, p)) ++n;
    }
    return n;
}

}  // namespace

int compare_version(const CourseText& t, const char* version) {
    for (int i = 0; i < 4; ++i) {
        uint8_t a = t.at(3 + i), b = uint8_t(version[i]);
        if (a != b) return a < b ? -1 : 1;
        if (a == 0) break;
    }
    return 0;
}

int upgrade_course(CourseText& t) {
    if (compare_version(t, "3.01") >= 0) return 0;
    // The text grows by one byte per inserted '='; the last byte of the buffer stays
    // the terminating NUL.
    if (t.text_end + equals_needed(t) > CourseText::kCapacity - 1) return -1;
    uint32_t inserted = 0;
    for (Pos line = t.next_line(t.next_line(t.next_line(t.next_line(0))));
         line < t.text_end && t.leading_number(line) != 1; line = t.next_line(line))
        rewrite_line(t, line, inserted);
    return 1;
}

}  // namespace vorlane
