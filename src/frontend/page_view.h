#pragma once
// A page as it is offered to someone who cannot see it (a screen reader on the web
// page, the desktop's speech service): its lines in reading order, the field the
// learner types into, and the page's buttons ('b' boxes, which a click runs), each
// named by the text inside it. PageWatch keeps the view of the page the course waits
// on, made anew when asked for after the course waited.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/page_text.h"
#include "player/run_observer.h"

namespace vorlane {

struct PageBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, corners included
};

struct PageButton {
    std::string name;  // UTF-8: the text inside the box, or "" when it holds none
    PageBox box;
};

// A key the page answers ('G' or 'D' when a key was pressed): its character.
struct PageKey {
    std::string name;        // UTF-8: "Key 1"
    uint32_t character = 0;  // the key's character as a code point
};

struct PageField {
    std::string label;  // the text of its line before it
    PageBox box;
};

struct PageView {
    int page = 0;
    std::vector<std::string> lines;   // UTF-8, fields in brackets
    std::vector<PageButton> buttons;  // in the order of the page's lines
    std::vector<PageKey> keys;        // the character keys its lines test, once each
    bool typing = false;              // the learner is typing into field
    PageField field;
};

PageView page_view(const Player& p, const PageTextPage& page);
// {"page": N, "lines": [...], "buttons": [{"name", "box": [x0, y0, x1, y1]}],
//  "keys": [{"name", "char"}], "field": null or {"label", "box"}}
std::string page_view_json(const PageView& v);
// What a voice reads: the lines, then the buttons' names.
std::string page_view_speech(const PageView& v);

class PageWatch : public RunObserver {
public:
    void file(const Player& p, FileKind kind, std::string_view path, FileUse use) override;
    void page_begins(const Player& p, Pos header) override;
    void text_drawn(const Player& p, const TextRun& run) override;
    void area_covered(const Player& p, int x0, int y0, int x1, int y1) override;
    void learner_waits(const Player& p) override;
    void run_ends(const Player& p) override;

    // Makes the view of the page the course waits on now, if it waited since.
    void refresh();
    // Counts the views: a new one when the course waits on a page that looks otherwise.
    uint64_t generation() const { return generation_; }
    const PageView& view() const { return view_; }
    const std::string& json() const { return json_; }

private:
    void look(const Player& p);

    const Player* waiting_ = nullptr;  // the course waits and its view is not made yet
    PageText text_;
    PageView view_;
    std::string json_;
    uint64_t generation_ = 0;
};

}  // namespace vorlane
