#include "course/line_index.h"

#include <algorithm>

#include "course/course_text.h"

namespace vorlane {
namespace {

// The next line, or false at the end of the buffer, so no walk can run forever.
bool step(const CourseText& c, Pos& q) {
    const Pos next = c.next_line(q);
    if (next <= q) return false;
    q = next;
    return true;
}

}  // namespace

void LineIndex::check(const CourseText& c) {
    if (valid_ && generation_ == c.generation()) return;
    last_ = nullptr;
    pages_.clear();
    headers_.clear();
    headers_done_ = false;
    labels_.clear();
    generation_ = c.generation();
    valid_ = true;
}

const LineIndex::Page& LineIndex::page(const CourseText& c, Pos start) {
    check(c);
    for (size_t i = pages_.size(); i-- > 0;) {
        if (pages_[i].header != start) continue;
        if (i + 1 != pages_.size())
            std::rotate(pages_.begin() + long(i), pages_.begin() + long(i) + 1, pages_.end());
        last_ = &pages_.back();
        return pages_.back();
    }
    if (pages_.size() == kPagesKept) pages_.erase(pages_.begin());
    Page pg;
    pg.header = start;
    pg.count = c.leading_number(start);
    Pos q = start;
    for (int i = 0; i < pg.count; ++i) {
        if (i > 0 && !step(c, q)) break;
        pg.lines.push_back(q);
    }
    pages_.push_back(std::move(pg));
    last_ = &pages_.back();
    return pages_.back();
}

std::optional<Pos> LineIndex::page_header(const CourseText& c, Pos first, int n) {
    check(c);
    if (headers_.empty()) headers_.push_back(first);
    while (int(headers_.size()) < n && !headers_done_) {
        Pos h = headers_.back();
        const int count = c.leading_number(h);
        bool reached = count >= 2;
        for (int i = 0; reached && i < count; ++i) reached = step(c, h);
        if (reached) {
            headers_.push_back(h);
        } else {
            headers_done_ = true;
        }
    }
    if (n <= 1) return headers_.front();
    if (int(headers_.size()) < n) return std::nullopt;
    return headers_[size_t(n - 1)];
}

LineIndex::LabelWalk LineIndex::find_label(const CourseText& c, Pos from, Pos first,
                                           std::string_view name) {
    check(c);
    for (const Label& l : labels_) {
        if (l.from == from && l.name == name) return l.walk;
    }
    LabelWalk w;
    Pos q = from == 0 ? first : from;
    for (int number; (number = c.leading_number(q)) != 1;) {
        if (number != 0) {
            ++w.headers;
            w.lines = 0;
        }
        if (!step(c, q)) break;
        ++w.lines;
        if (c.at(q) == 'L' && c.view_from(q + 1) == name) {
            w.found = true;
            break;
        }
    }
    if (labels_.size() == kLabelsKept) labels_.clear();
    labels_.push_back(Label{from, std::string(name), w});
    return w;
}

}  // namespace vorlane
