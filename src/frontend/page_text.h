#pragma once
// What each page shows as text: every run of text the player draws ('W' lines, their
// input fields, what the learner types), in drawing order, as UTF-8, with its box,
// font and colour, and whether it was erased again before the page ended.
//
// Erased: an erase-mode run of a 'W' line (or the same text drawn in the colour
// beneath it) removes the text it draws over, that is the shown text at the same
// place that is the same text or comes from the same line; XOR text drawn again at
// its place removes itself; a page's clear removes everything; a solid box, an
// opaque picture or a clear covers the texts whose whole box lies inside it (a text
// only partly covered still shows). A page that keeps the last page's screen keeps
// its text too. The screen store keeps the text it was stored with: a restore takes
// away what was drawn since and brings back what was erased since.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/course_lines.h"
#include "player/run_observer.h"

namespace vorlane {

struct PageTextItem {
    bool field = false;   // an input field's contents (typed or shown)
    bool typing = false;  // the learner is typing into it; text is empty until done
    bool kept = false;    // shown since an earlier page whose screen this page kept
    bool erased = false;  // gone again before the page ended
    std::string text;     // UTF-8
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string font;
    int colour = 0;
    bool xor_mode = false;
    Pos source = 0;
    std::string course;
    LinePlace place;
};

struct PageTextPage {
    int page = 0;
    std::string course;
    std::vector<PageTextItem> items;
    uint64_t left_out = 0;  // runs beyond kMostItems
};

class PageText : public RunObserver {
public:
    static constexpr size_t kMostPages = 10000;
    static constexpr size_t kMostItems = 2000;     // a page
    static constexpr size_t kMostInRun = 200000;  // all pages together

    void file(const Player& p, FileKind kind, std::string_view path, FileUse use) override;
    void page_begins(const Player& p, Pos header) override;
    void text_drawn(const Player& p, const TextRun& run) override;
    void area_covered(const Player& p, int x0, int y0, int x1, int y1) override;
    void screen_copied(const Player& p, bool stored) override;

    // Every page shown, in order (the first kMostPages); the last one complete once
    // the run has ended.
    const std::vector<PageTextPage>& pages();
    // Pages shown beyond kMostPages.
    uint64_t pages_left_out() const { return pages_left_out_; }

    // The lines a page shows at its end: the runs of one line of the same 'W' text
    // joined, fields in brackets.
    static std::vector<std::string> shown_lines(const PageTextPage& page);
    // Every page as plain text: a "[0001-p003] COURSE" line, its shown lines, a blank line.
    std::string plain_text();

private:
    void settle();
    bool room(PageTextPage& page);

    std::vector<PageTextPage> pages_;
    std::vector<PageTextItem> carried_;  // shown when the page began, until it is cleared
    std::vector<PageTextItem> stored_;   // shown when the screen was stored
    bool settled_ = true;
    bool counting_ = true;  // the page is one of those kept
    uint64_t pages_left_out_ = 0;
    size_t items_ = 0;  // runs kept, all pages together
    std::string course_;
    CourseLines lines_;
};

}  // namespace vorlane
