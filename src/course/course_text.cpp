/*
 * Finds line starts and line lengths in the NUL-terminated course text for the calls that the
 * header does not answer inline.
 */
#include "course/course_text.h"

#include <cstring>

#include "course/page_header.h"

namespace vorlane {

Pos CourseText::next_line_far(Pos p) const {
    // Without a buffer every byte reads as NUL.
    if (base_ && p < kCapacity) {
        const void* nul = std::memchr(base_ + p, 0, kCapacity - p);
        p = nul ? Pos(static_cast<const uint8_t*>(nul) - base_) : kCapacity;
    }
    return p < kCapacity ? p + 1 : kCapacity - 1;
}

Pos CourseText::prev_line(Pos p) const {
    if (p < 2) return 0;
    // The byte at p - 1 is the NUL that ends the previous line, so the search for the NUL before
    // it starts at p - 2. With A, NUL, B, C, NUL, D and p = 5 it stops at 1 and gives 2.
    Pos q = p - 2;
    while (q > 0 && at(q) != 0) --q;
    return q == 0 && at(0) != 0 ? 0 : q + 1;
}

int CourseText::leading_number(Pos p) const {
    return header_fields::count_at([&](size_t i) { return at(p + Pos(i)); });
}

std::string CourseText::text_from(Pos p) const {
    return std::string(view_from(p));
}

std::string_view CourseText::view_from(Pos p) const {
    if (!base_ || p >= kCapacity) return {};
    // The view points into the course buffer, so later writes show through it; text_from makes a
    // copy.
    return std::string_view(reinterpret_cast<const char*>(base_ + p), line_length(p));
}

uint32_t CourseText::line_length(Pos p) const {
    uint32_t n = 0;
    while (p + n < kCapacity && at(p + n) != 0) ++n;
    return n;
}

}  // namespace vorlane
