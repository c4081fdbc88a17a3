/*
 * Keeps a record of the text on each page by following the player's drawing events. A new page
 * holds the last page's visible items aside in carried_ until its first drawing: a clear drops
 * those it covers, and settle puts the rest at the front of the page. Later events mark items
 * erased instead of removing them, so a page keeps its whole history. Every event that reads or
 * changes the items must settle first. Readers go through pages(), which settles the last page.
 */
#include "frontend/page_text.h"

#include <algorithm>
#include <cstdio>

#include "course/course_format.h"
#include "frontend/run_trace.h"
#include "platform/cp437.h"
#include "player/player.h"

namespace vorlane {

namespace {

// An empty text counts as blank too.
bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The name of the selected font, as the font cache holds it.
std::string current_font_name(const Player& p) {
    const FontState& f = p.fonts;
    if (!f.font_selected) return "";
    // Both limits are needed: font_count may not lead the loop past the table's end.
    for (int i = 0; i < f.font_count && i < FontState::kTableSize; ++i) {
        const FontEntry& e = f.table[size_t(i)];
        if (e.offset == f.current_font)
            return cp437_to_utf8(font_name(std::string_view(e.name.data())));
    }
    return "";
}

bool inside(const PageTextItem& t, int x0, int y0, int x1, int y1) {
    // A run whose x1 lies left of its x0 is measured as if it ended at x0.
    const int right = std::max(t.x1, t.x0);
    return t.x0 >= x0 && right <= x1 && t.y0 >= y0 && t.y1 <= y1;
}

// The same run of text: the same characters from the same line in the same place.
bool same_text(const PageTextItem& a, const PageTextItem& b) {
    return a.text == b.text && a.x0 == b.x0 && a.y0 == b.y0 && a.source == b.source &&
           a.course == b.course && a.field == b.field;
}

}  // namespace

void PageText::file(const Player& p, FileKind kind, std::string_view path, FileUse use) {
    // Other files leave course_ and lines_ as they are, so runs stay tied to the course last read.
    if (kind != FileKind::Course || use != FileUse::Read) return;
    lines_.build(p, path);
    course_ = full_dos_name(p, path);
}

void PageText::page_begins(const Player& p, Pos) {
    // The old page takes in its own carried items before its visible ones are copied; otherwise a
    // page that drew nothing would pass on none of the text it kept.
    settle();
    carried_.clear();
    if (!pages_.empty())
        for (const PageTextItem& t : pages_.back().items)
            if (!t.erased) carried_.push_back(t);
    // Past the limit nothing is recorded, and the other events return early because counting_ is
    // false.
    counting_ = pages_.size() < kMostPages;
    if (!counting_) {
        ++pages_left_out_;
        carried_.clear();
        return;
    }
    PageTextPage page;
    page.page = p.interp.page_number;
    page.course = course_;
    pages_.push_back(std::move(page));
    settled_ = false;
}

// The page's first drawing: what the last page left on the screen is now this page's.
void PageText::settle() {
    if (settled_) return;
    settled_ = true;
    std::vector<PageTextItem>& items = pages_.back().items;
    // The carried items go in all together or not at all. Each copy counts again: 50 texts kept
    // over two further pages use 150 of the run's limit.
    if (items_ + carried_.size() > kMostInRun) {
        pages_.back().left_out += carried_.size();
        carried_.clear();
    }
    items_ += carried_.size();
    for (PageTextItem& t : carried_) t.kept = true;
    // In front, because they were drawn before anything of this page; shown_lines relies on
    // drawing order.
    items.insert(items.begin(), carried_.begin(), carried_.end());
    carried_.clear();
}

void PageText::area_covered(const Player&, int x0, int y0, int x1, int y1) {
    if (!counting_ || pages_.empty()) return;
    if (!settled_) {
        // The page's own clear: what it covers was never shown on this page.
        carried_.erase(std::remove_if(carried_.begin(), carried_.end(),
                                      [&](const PageTextItem& t) {
                                          return inside(t, x0, y0, x1, y1);
                                      }),
                       carried_.end());
        settle();
        return;
    }
    // Once the page has settled, covered items stay in the list and are only marked.
    for (PageTextItem& t : pages_.back().items)
        if (!t.erased && inside(t, x0, y0, x1, y1)) t.erased = true;
}

void PageText::text_drawn(const Player& p, const TextRun& run) {
    if (!counting_ || pages_.empty()) return;
    // Text drawn before any clear means the old screen stays, so the carried items join this page
    // now.
    settle();
    PageTextPage& page = pages_.back();
    const std::string text = cp437_to_utf8(run.text);
    auto same_place = [&](const PageTextItem& t) {
        return !t.erased && t.x0 == run.x0 && t.y0 == run.y0;
    };

    if (run.erasing) {
        // The same source line is enough, since the erasing run may hold other characters than the
        // one shown.
        for (PageTextItem& t : page.items)
            if (same_place(t) && (t.text == text || (t.source == run.source && t.course == course_)))
                t.erased = true;
        return;
    }
    for (PageTextItem& t : page.items) {
        if (!same_place(t)) continue;
        // The item made when typing began is completed in place, so the field keeps its position
        // in the drawing order.
        if (run.kind == TextKind::Field && t.typing && t.source == run.source) {
            // Typing has ended: the field holds what the learner typed.
            t.typing = false;
            t.text = text;
            t.x1 = run.x1;
            t.y1 = run.y1;
            return;
        }
        // XOR "OK" drawn three times at one place: the first adds an item, the second erases it,
        // the third finds no visible item and adds a new one.
        if (t.text != text || t.typing) continue;
        // XOR drawn again removes itself; anything else drawn again looks the same.
        if (run.xor_mode && t.xor_mode) t.erased = true;
        return;
    }
    // Blank plain text is dropped only here, after it had its chance to erase. Blank fields stay,
    // as an empty field is still shown in brackets.
    if (run.kind == TextKind::Text && blank(text)) return;
    if (!room(page)) return;
    PageTextItem t;
    t.field = run.kind != TextKind::Text;
    t.typing = run.kind == TextKind::Typing;
    t.text = text;
    t.x0 = run.x0;
    t.y0 = run.y0;
    t.x1 = run.x1;
    t.y1 = run.y1;
    t.font = current_font_name(p);
    t.colour = run.colour;
    t.xor_mode = run.xor_mode;
    t.source = run.source;
    t.course = course_;
    t.place = lines_.around(run.source);
    page.items.push_back(std::move(t));
    ++items_;
}

bool PageText::room(PageTextPage& page) {
    // Either limit refuses the item, and the page counts it in left_out.
    if (page.items.size() < kMostItems && items_ < kMostInRun) return true;
    ++page.left_out;
    return false;
}

void PageText::screen_copied(const Player&, bool stored) {
    if (!counting_ || pages_.empty()) return;
    settle();
    PageTextPage& page = pages_.back();
    if (stored) {
        // The snapshot outlives the page, so a later page can restore it. With nothing stored, a
        // restore erases every item.
        stored_.clear();
        for (const PageTextItem& t : page.items)
            if (!t.erased) stored_.push_back(t);
        return;
    }
    // The stored screen replaces this one: what it holds stays, the rest is gone.
    std::vector<bool> back(stored_.size(), false);
    for (PageTextItem& t : page.items) {
        if (t.erased) continue;
        // Each stored item is matched once, so two equal runs need two partners. Stored A and B,
        // then B erased and C drawn: A stays, C is erased, and B is added again below.
        size_t k = 0;
        while (k < stored_.size() && (back[k] || !same_text(stored_[k], t))) ++k;
        if (k < stored_.size())
            back[k] = true;
        else
            t.erased = true;
    }
    for (size_t k = 0; k < stored_.size(); ++k) {
        if (back[k] || !room(page)) continue;
        PageTextItem t = stored_[k];
        t.kept = false;
        t.typing = false;
        page.items.push_back(std::move(t));
        ++items_;
    }
}

const std::vector<PageTextPage>& PageText::pages() {
    if (!pages_.empty()) settle();
    return pages_;
}

std::vector<std::string> PageText::shown_lines(const PageTextPage& page) {
    std::vector<std::string> lines;
    const PageTextItem* last = nullptr;
    for (const PageTextItem& t : page.items) {
        if (t.erased) continue;
        const std::string part = t.field ? "[" + t.text + "]" : t.text;
        // Compared with the last visible run only: "Name: " at x 0 and then a field "Ann" at x 48
        // of the same source and row give "Name: [Ann]". A run further left starts a new line.
        const bool same_line = last && last->source == t.source && last->course == t.course &&
                               last->y0 == t.y0 && last->x0 <= t.x0;
        if (same_line)
            lines.back() += part;
        else
            lines.push_back(part);
        last = &t;
    }
    return lines;
}

std::string PageText::plain_text() {
    std::string out;
    size_t n = 0;
    for (const PageTextPage& page : pages()) {
        // Large enough for the widest numbers: 20 digits, 11 characters for the page, 5 fixed ones
        // and the end byte make 37.
        char head[40];
        std::snprintf(head, sizeof head, "[%04zu-p%03d] ", ++n, page.page);
        out += head + page.course + "\n";
        for (const std::string& line : shown_lines(page)) out += line + "\n";
        out += "\n";
    }
    return out;
}

}  // namespace vorlane
