/*
 * Keeps the course list's selection and scroll position and paints them as rows of text into an
 * RGB picture. Keys, clicks, pointer moves and wheel steps change that state and, for keys and
 * clicks, return whether the chooser stays open; draw() only reads it, so the caller draws again
 * after an event. The selection stays inside the list and among the visible rows, which drawing
 * and picking both rely on. After a pick, picked() gives the entry.
 */
#include "frontend/window_chooser.h"

#include <algorithm>
#include <cstring>

namespace vorlane {

namespace {

constexpr int kGlyphW = 8, kGlyphH = 16;

struct Colours {
    uint8_t fg[3], bg[3];
};
constexpr Colours kNormal = {{0xAA, 0xAA, 0xAA}, {0x00, 0x00, 0xAA}};
constexpr Colours kBar = {{0x00, 0x00, 0x00}, {0x00, 0xAA, 0xAA}};
constexpr Colours kChosen = {{0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}};
constexpr Colours kRecent = {{0xFF, 0xFF, 0x55}, {0x00, 0x00, 0xAA}};

// One row of text (code page 437 bytes), padded with blanks to the full width.
void put_row(std::vector<uint8_t>& rgb, const uint8_t* font, int row, const std::string& text,
             const Colours& c) {
    // Text beyond 80 columns is cut off here, so callers need not measure titles or paths.
    for (int col = 0; col < CourseChooser::kColumns; ++col) {
        // The cast keeps bytes from 0x80 up from becoming negative glyph numbers where char is
        // signed.
        uint8_t ch = col < int(text.size()) ? uint8_t(text[size_t(col)]) : ' ';
        for (int gy = 0; gy < kGlyphH; ++gy) {
            uint8_t bits = font[ch * kGlyphH + gy];
            uint8_t* p =
                &rgb[(size_t(row * kGlyphH + gy) * CourseChooser::kWidth + col * kGlyphW) * 3];
            for (int gx = 0; gx < kGlyphW; ++gx, p += 3)
                std::memcpy(p, (bits >> (7 - gx) & 1) ? c.fg : c.bg, 3);
        }
    }
}

std::string padded(std::string s, size_t width) {
    if (s.size() > width) s.resize(width);
    s.resize(width, ' ');
    return s;
}

// A host path shown in code page 437: bytes beyond ASCII become '?'.
std::string shown_path(const std::string& path) {
    std::string out;
    // Works byte by byte, so a two-byte UTF-8 letter shows as two question marks.
    for (char c : path) out += (uint8_t(c) >= 0x20 && uint8_t(c) < 0x7F) ? c : '?';
    return out;
}

}  // namespace

CourseChooser::CourseChooser(std::vector<CourseEntry> entries, std::string folder)
    : entries_(std::move(entries)), folder_(std::move(folder)) {}

void CourseChooser::select(int index) {
    if (entries_.empty()) return;
    // Out-of-range requests stop at the ends, so key() can pass selected_ - 24 unchecked. The list
    // then scrolls just far enough: from top 0, selecting entry 24 makes the top 1.
    selected_ = std::clamp(index, 0, int(entries_.size()) - 1);
    if (selected_ < top_) top_ = selected_;
    if (selected_ >= top_ + kListRows) top_ = selected_ - kListRows + 1;
}

CourseChooser::Outcome CourseChooser::key(ChooserKey k) {
    switch (k) {
        case ChooserKey::Up:
            select(selected_ - 1);
            break;
        case ChooserKey::Down:
            select(selected_ + 1);
            break;
        case ChooserKey::PageUp:
            select(selected_ - kListRows);
            break;
        case ChooserKey::PageDown:
            select(selected_ + kListRows);
            break;
        case ChooserKey::Home:
            select(0);
            break;
        case ChooserKey::End:
            select(int(entries_.size()) - 1);
            break;
        case ChooserKey::Enter:
            // With nothing to pick, Enter leaves the chooser open.
            if (entries_.empty()) break;
            picked_ = true;
            return Outcome::Picked;
        case ChooserKey::Escape:
            return Outcome::Quit;
    }
    return Outcome::Open;
}

int CourseChooser::row_at(int y) const {
    // The list covers y 48 to 431: y 50 is text row 3 and so list row 0, while y 40 in the
    // headings gives -1.
    int row = y / kGlyphH - kFirstRow;
    if (y < 0 || row < 0 || row >= kListRows) return -1;
    int index = top_ + row;
    return index < int(entries_.size()) ? index : -1;
}

CourseChooser::Outcome CourseChooser::click(int x, int y) {
    int index = x >= 0 && x < kWidth ? row_at(y) : -1;
    if (index < 0) return Outcome::Open;
    select(index);
    picked_ = true;
    return Outcome::Picked;
}

void CourseChooser::hover(int x, int y) {
    int index = x >= 0 && x < kWidth ? row_at(y) : -1;
    // The row under the pointer is already visible, so no scrolling is needed.
    if (index >= 0) selected_ = index;
}

void CourseChooser::wheel(int steps) {
    int most = std::max(0, int(entries_.size()) - kListRows);
    top_ = std::clamp(top_ + steps, 0, most);
    // Pulls the selection along with the view: with 30 entries, three steps down from the top move
    // both to 3. Otherwise select() would scroll back.
    select(std::clamp(selected_, top_, top_ + kListRows - 1));
}

const CourseEntry* CourseChooser::picked() const {
    // Points into entries_, so it must not outlive the chooser.
    return picked_ && !entries_.empty() ? &entries_[size_t(selected_)] : nullptr;
}

void CourseChooser::draw(std::vector<uint8_t>& rgb, const uint8_t* font) const {
    rgb.assign(size_t(kWidth) * kHeight * 3, 0);
    put_row(rgb, font, 0, " vorlane: choose a course", kBar);
    put_row(rgb, font, 1, std::string(), kNormal);
    put_row(rgb, font, 2, padded(" Course", 15) + padded("Mode", 6) + "Title", kNormal);
    for (int row = 0; row < kListRows; ++row) {
        int index = top_ + row;
        std::string text;
        const Colours* c = &kNormal;
        if (index < int(entries_.size())) {
            const CourseEntry& e = entries_[size_t(index)];
            text = padded(std::string(e.recent ? "*" : " ") + e.name, 15) + padded(e.mode, 6) +
                   e.title;
            if (e.recent) c = &kRecent;
            // Tested last, so the selected row's colours win over those of a recent course.
            if (index == selected_) c = &kChosen;
        } else if (entries_.empty() && row == 1) {
            text = "   No course files (.VRC, .VRL) here, and none played lately.";
        }
        put_row(rgb, font, kFirstRow + row, text, *c);
    }
    std::string where = entries_.empty() ? folder_ : entries_[size_t(selected_)].path;
    // A bare file name is shown with the folder in front; a path with a slash stands as it is.
    if (!entries_.empty() && where.find('/') == std::string::npos) where = folder_ + "/" + where;
    put_row(rgb, font, kFirstRow + kListRows, " " + shown_path(where), kNormal);
    put_row(rgb, font, kFirstRow + kListRows + 1, std::string(), kNormal);
    put_row(rgb, font, kRows - 1,
            " \x18\x19 PgUp PgDn Home End: choose  Enter, click: play  Esc: quit  *: played "
            "lately",
            kBar);
}

}  // namespace vorlane
