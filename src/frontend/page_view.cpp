#include "frontend/page_view.h"

#include <algorithm>

#include "course/descriptions.h"
#include "course/field_access.h"
#include "frontend/run_report.h"
#include "platform/cp437.h"
#include "player/player.h"

namespace vorlane {

namespace {

struct Line {
    std::string text;
    PageBox box;
    bool field_typed = false;  // ends in the field being typed into
};

// The runs still shown, a screen line of one 'W' text each (as the plain page text
// joins them), in reading order: top to bottom, then left to right.
std::vector<Line> shown(const PageTextPage& page) {
    std::vector<Line> lines;
    const PageTextItem* last = nullptr;
    for (const PageTextItem& t : page.items) {
        if (t.erased) continue;
        const std::string part = t.typing ? "" : t.field ? "[" + t.text + "]" : t.text;
        const bool same_line = last && last->source == t.source && last->course == t.course &&
                               last->y0 == t.y0 && last->x0 <= t.x0;
        if (!same_line) lines.push_back(Line{"", PageBox{t.x0, t.y0, t.x1, t.y1}});
        Line& l = lines.back();
        l.text += part;
        l.box.x1 = std::max({l.box.x1, t.x1, t.x0});
        l.box.y1 = std::max(l.box.y1, t.y1);
        l.field_typed = t.typing;
        last = &t;
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.box.y0 != b.box.y0 ? a.box.y0 < b.box.y0 : a.box.x0 < b.box.x0;
    });
    return lines;
}

bool inside(const PageBox& in, const PageBox& out) {
    return in.x0 >= out.x0 && in.x1 <= out.x1 && in.y0 >= out.y0 && in.y1 <= out.y1;
}

void trim(std::string& s) {
    const size_t end = s.find_last_not_of(' ');
    s.erase(end == std::string::npos ? 0 : end + 1);
    s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
}

// Runs of blanks become one: a menu's "1   Formen" reads as "1 Formen".
std::string squeezed(std::string s) {
    s.erase(std::unique(s.begin(), s.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
            s.end());
    trim(s);
    return s;
}

std::string box_json(const PageBox& b) {
    return "[" + std::to_string(b.x0) + ", " + std::to_string(b.y0) + ", " + std::to_string(b.x1) +
           ", " + std::to_string(b.y1) + "]";
}

// A 'G' or 'D' line that acts when a character key was pressed (key codes of 256 and
// above are scan codes of keys without a character; 32 and below are no answer).
void add_key(const CourseText& t, Pos line, std::vector<PageKey>& keys) {
    const uint8_t letter = t.at(line);
    Condition when = Condition::Always;
    if (letter == 'G') when = read(t, line, fields::flow::go_if).condition;
    if (letter == 'D') when = read(t, line, fields::flow::do_if).condition;
    if (when != Condition::Key) return;
    const int code = read(t, line, fields::flow::key);
    if (code <= 32 || code > 255) return;
    PageKey k;
    k.character = cp437_char(uint8_t(code));
    k.name = "Key ";
    append_utf8(k.name, k.character);
    for (const PageKey& seen : keys)
        if (seen.character == k.character) return;
    keys.push_back(std::move(k));
}

}  // namespace

PageView page_view(const Player& p, const PageTextPage& page) {
    PageView v;
    v.page = page.page;
    const std::vector<Line> lines = shown(page);
    for (const Line& l : lines) {
        if (l.field_typed) {
            v.typing = true;
            v.field.label = squeezed(l.text);
            v.field.box = l.box;
        }
        std::string text = squeezed(l.text);
        if (!text.empty()) v.lines.push_back(text);
    }
    // The page's 'b' lines, as a click looks for them.
    const CourseText& t = p.course;
    const int count = t.leading_number(p.interp.page_start);
    Pos line = p.interp.page_start;
    for (int i = 1; i < count; ++i) {
        line = t.next_line(line);
        if (line >= t.text_end) break;
        add_key(t, line, v.keys);
        if (t.at(line) != 'b') continue;
        const Point at = read(t, line, fields::draw::at), size = read(t, line, fields::draw::size);
        PageButton b;
        b.box = PageBox{at.x, at.y, at.x + size.x, at.y + size.y};
        for (const Line& l : lines)
            if (!l.field_typed && inside(l.box, b.box)) b.name += (b.name.empty() ? "" : " ") + l.text;
        b.name = squeezed(b.name);
        v.buttons.push_back(std::move(b));
    }
    return v;
}

std::string page_view_json(const PageView& v) {
    std::string s = "{\"page\": " + std::to_string(v.page) + ", \"lines\": [";
    for (size_t i = 0; i < v.lines.size(); ++i) s += (i ? ", " : "") + json_string(v.lines[i]);
    s += "], \"buttons\": [";
    for (size_t i = 0; i < v.buttons.size(); ++i) {
        s += std::string(i ? ", " : "") + "{\"name\": " + json_string(v.buttons[i].name) +
             ", \"box\": " + box_json(v.buttons[i].box) + "}";
    }
    s += "], \"keys\": [";
    for (size_t i = 0; i < v.keys.size(); ++i) {
        s += std::string(i ? ", " : "") + "{\"name\": " + json_string(v.keys[i].name) +
             ", \"char\": " + std::to_string(v.keys[i].character) + "}";
    }
    s += "], \"field\": ";
    s += v.typing ? "{\"label\": " + json_string(v.field.label) + ", \"box\": " + box_json(v.field.box) + "}"
                  : std::string("null");
    return s + "}";
}

std::string page_view_speech(const PageView& v) {
    std::string s;
    for (const std::string& line : v.lines) s += line + "\n";
    for (const PageButton& b : v.buttons)
        if (!b.name.empty()) s += b.name + "\n";
    return s;
}

void PageWatch::file(const Player& p, FileKind kind, std::string_view path, FileUse use) {
    text_.file(p, kind, path, use);
}

void PageWatch::page_begins(const Player& p, Pos header) {
    text_.page_begins(p, header);
    text_.forget_earlier_pages();  // only the page shown counts, however long the run
}

void PageWatch::text_drawn(const Player& p, const TextRun& run) { text_.text_drawn(p, run); }

void PageWatch::area_covered(const Player& p, int x0, int y0, int x1, int y1) {
    text_.area_covered(p, x0, y0, x1, y1);
}

// The view is made when it is asked for (refresh), not at every wait: a watch that
// nobody reads costs the run nothing but the page's text.
void PageWatch::learner_waits(const Player& p) { waiting_ = &p; }

void PageWatch::refresh() {
    if (!waiting_) return;
    look(*waiting_);
    waiting_ = nullptr;
}

void PageWatch::run_ends(const Player& p) {
    waiting_ = nullptr;
    look(p);
}

void PageWatch::look(const Player& p) {
    const std::vector<PageTextPage>& pages = text_.pages();
    if (pages.empty()) return;
    PageView v = page_view(p, pages.back());
    std::string json = page_view_json(v);
    if (json == json_) return;
    json_ = std::move(json);
    view_ = std::move(v);
    ++generation_;
}

}  // namespace vorlane
