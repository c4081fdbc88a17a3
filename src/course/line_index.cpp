/*
 * Answers where pages, headers, labels and block ends lie by walking the course text and
 * remembering what each walk found. The public look-ups call check first, which drops everything
 * once the text's generation or end has changed; only then may the stored positions be used.
 * Headers are found lazily and in order, and locate and page_header extend the same list. Label
 * searches use a numbering of the lines where an end marker closes it, and otherwise walk the
 * text.
 */
#include "course/line_index.h"

#include <algorithm>

#include "course/course_text.h"

namespace vorlane {
namespace {

// The next line, or false at the end of the buffer, so no walk can run forever.
bool step(const CourseText& c, Pos& q) {
    const Pos next = c.next_line(q);
    // On failure q keeps its old value, so callers still hold a valid line start.
    if (next <= q) return false;
    q = next;
    return true;
}

}  // namespace

void LineIndex::refresh(const CourseText& c) {
    // Points into pages_, so it must not outlive the clearing below.
    last_ = nullptr;
    skipped_ = -1;
    located_ = kNone;
    pages_.clear();
    headers_.clear();
    headers_done_ = false;
    labels_.clear();
    // Dropping the flag is enough, as number_lines empties the vectors before it fills them.
    lines_.built = false;
    block_ends_.clear();
    generation_ = c.generation();
    text_end_ = c.text_end;
    valid_ = true;
}

// The returned reference holds only until the next call that reorders, drops or adds a page.
const LineIndex::Page& LineIndex::page(const CourseText& c, Pos start) {
    check(c);
    for (size_t i = pages_.size(); i-- > 0;) {
        if (pages_[i].header != start) continue;
        // Moves the page found to the back and keeps the order of the rest: with A, B, C kept, a
        // hit on B leaves A, C, B. The front is therefore the least recently used, which is the
        // one dropped when the list is full.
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

// The header after the last one known: its number of lines on, when that number is
// at least 2 and the lines are there.
bool LineIndex::next_header(const CourseText& c) {
    if (headers_done_) return false;
    // Needs at least one known header; the callers put `first` in before they come here.
    Pos h = headers_.back();
    const int count = c.leading_number(h);
    bool reached = count >= 2;
    for (int i = 0; reached && i < count; ++i) reached = step(c, h);
    if (reached) {
        headers_.push_back(h);
    } else {
        headers_done_ = true;
    }
    return reached;
}

std::optional<Pos> LineIndex::page_header(const CourseText& c, Pos first, int n) {
    check(c);
    // `first` counts only while the list is empty, so calls on an unchanged text must all pass the
    // same one.
    if (headers_.empty()) headers_.push_back(first);
    while (int(headers_.size()) < n && next_header(c)) {
    }
    if (n <= 1) return headers_.front();
    // The last header reached may itself be an end marker: with counts 3 and then 1, page 2 is the
    // marker's line and page 3 is none.
    if (int(headers_.size()) < n) return std::nullopt;
    return headers_[size_t(n - 1)];
}

void LineIndex::walk_headers_past(const CourseText& c, Pos first, Pos target) {
    check(c);
    if (headers_.empty()) headers_.push_back(first);
    while (headers_.back() <= target && next_header(c)) {
    }
}

LineIndex::Place LineIndex::locate(const CourseText& c, Pos first, Pos target) {
    check(c);
    // Compared only after check, which resets located_ when the text has changed.
    if (located_ == target && located_first_ == first) return place_;
    place_ = walk_to(c, first, target);
    located_ = target;
    located_first_ = first;
    return place_;
}

LineIndex::Place LineIndex::walk_to(const CourseText& c, Pos first, Pos target) {
    walk_headers_past(c, first, target);
    // Lines only move forward, so target can lie only on the last page that starts at
    // or before it; not there, the walk runs on to the end of the pages in vain.
    const auto after = std::upper_bound(headers_.begin(), headers_.end(), target);
    Place place;
    // With headers at 0, 40 and 90 and target 50, `after` is at 90 and k is 1, giving page number
    // 2. If target lies before the first header, k wraps round, and the test below stops it from
    // being used.
    const size_t k = size_t(after - headers_.begin()) - 1;
    if (after != headers_.begin() && c.leading_number(headers_[k]) >= 2) {
        const Page& pg = page(c, headers_[k]);
        const auto at = std::lower_bound(pg.lines.begin(), pg.lines.end(), target);
        // Only an exact line start matches; a target inside a line is not found.
        if (at != pg.lines.end() && *at == target) {
            place.found = true;
            place.header = headers_[k];
            place.page_number = int(k + 1);
            place.line_in_page = int(at - pg.lines.begin());
            return place;
        }
    }
    // Runs to the last header, so that the answer names the page where the walk gave up.
    while (next_header(c)) {
    }
    place.header = headers_.back();
    place.page_number = int(headers_.size());
    return place;
}

Pos LineIndex::first_block_end(const CourseText& c, Pos from) {
    check(c);
    for (const auto& [start, end] : block_ends_) {
        if (start == from) return end;
    }
    // The line at `from` counts too if it begins with 'R'.
    Pos r = from;
    while (r < c.text_end && c.at(r) != 'R') {
        if (!step(c, r)) break;
    }
    // The loop also ends at the text's or the buffer's end, hence the second test. A kNone answer
    // is remembered like any other.
    const Pos end = r < c.text_end && c.at(r) == 'R' ? r : kNone;
    if (block_ends_.size() == kLabelsKept) block_ends_.clear();
    block_ends_.emplace_back(from, end);
    return end;
}

// For lines whose leading numbers are 3, 0, 0, 2, 0, 1, headers_before becomes 0, 1, 1, 1, 2, 2,
// last_header becomes 0, 0, 0, 3, 3, and end_marker is 5. headers_before has one entry more than
// last_header, so it can be read at the end marker as well.
void LineIndex::number_lines(const CourseText& c, Pos first) {
    Lines& n = lines_;
    n.built = true;
    n.ended = false;
    n.first = first;
    n.at.clear();
    n.headers_before.assign(1, 0);
    n.last_header.clear();
    n.labels.clear();
    for (Pos q = first;;) {
        const uint32_t i = uint32_t(n.at.size());
        n.at.push_back(q);
        const int number = c.leading_number(q);
        if (number == 1) {
            n.end_marker = i;
            n.ended = true;
            return;
        }
        n.headers_before.push_back(n.headers_before.back() + (number != 0));
        n.last_header.push_back(number != 0 ? int32_t(i) : i > 0 ? n.last_header.back() : -1);
        // The key is a view and not a copy, so the map is usable only while the text stays
        // unchanged.
        if (c.at(q) == 'L') n.labels[c.view_from(q + 1)].push_back(i);
        if (!step(c, q)) return;
    }
}

// The walk of find_label told by the numbered lines: the walk from line k looks at the
// lines after it up to the end marker; it counts the headers from k to the line before
// the one it stops at, and the lines since the last of them.
bool LineIndex::label_from_lines(Pos from, std::string_view name, LabelWalk& w) const {
    const Lines& n = lines_;
    if (!n.ended) return false;
    size_t k = 0;
    if (from != 0) {
        const auto it = std::lower_bound(n.at.begin(), n.at.end(), from);
        // A start that is not one of the numbered lines is left to the walk over the text.
        if (it == n.at.end() || *it != from) return false;
        k = size_t(it - n.at.begin());
    }
    size_t stop = n.end_marker;
    w = LabelWalk{};
    if (const auto found = n.labels.find(name); found != n.labels.end()) {
        // Strictly after k: a label on the starting line itself is not met, just as walk_label
        // steps before it compares.
        const auto after = std::upper_bound(found->second.begin(), found->second.end(), k);
        if (after != found->second.end() && *after < stop) {
            w.found = true;
            stop = *after;
        }
    }
    w.headers = int(n.headers_before[stop] - n.headers_before[k]);
    const int32_t last = stop > k ? n.last_header[stop - 1] : -1;
    w.lines = int(stop - (last >= int32_t(k) ? size_t(last) : k));
    return true;
}

LineIndex::LabelWalk LineIndex::find_label(const CourseText& c, Pos from, Pos first,
                                           std::string_view name) {
    check(c);
    if (!lines_.built || lines_.first != first) number_lines(c, first);
    if (LabelWalk w; label_from_lines(from, name, w)) return w;
    for (const Label& l : labels_) {
        if (l.from == from && l.name == name) return l.walk;
    }
    const LabelWalk w = walk_label(c, from, first, name);
    if (labels_.size() == kLabelsKept) labels_.clear();
    // Stores its own copy of the name, since the caller's view may not outlive the call.
    labels_.push_back(Label{from, std::string(name), w});
    return w;
}

LineIndex::LabelWalk LineIndex::walk_label(const CourseText& c, Pos from, Pos first,
                                           std::string_view name) {
    LabelWalk w;
    Pos q = from == 0 ? first : from;
    for (int number; (number = c.leading_number(q)) != 1;) {
        if (number != 0) {
            // The header is counted as its line is left, before the step, so the line right after
            // it has lines = 1.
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
    return w;
}

}  // namespace vorlane
