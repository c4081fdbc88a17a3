/*
 * Collects a run's events in lists and prints them as one JSON object at its end. A course file
 * that is read becomes the current course and gives the line table; pages and unknown commands are
 * filed under it, so its event has to come before theirs. Picture and font events complete file
 * entries made earlier. Page text is kept by another observer and joined to the pages by position
 * when the object is printed.
 */
#include "frontend/run_report.h"

#include "course/course_format.h"
#include "frontend/page_text.h"
#include "frontend/run_trace.h"
#include "platform/cp437.h"
#include "player/player.h"

namespace vorlane {

namespace {

uint64_t now_ms(const Player& p) {
    return p.m.clock.now_us() / 1000;
}

// Asking counts: a full list adds 1 to left_out, so ask once for an entry, just before it is
// added.
template <typename T>
bool has_room(const std::vector<T>& list, uint64_t& left_out) {
    if (list.size() < RunReport::kMostEntries) return true;
    ++left_out;
    return false;
}

std::string number(uint64_t n) {
    return std::to_string(n);
}

// "  "name": [ ... ],": one entry a line.
template <typename T, typename Entry>
void list(std::string& s, const char* name, const std::vector<T>& items, Entry entry) {
    s += std::string("  \"") + name + "\": [";
    const char* sep = "\n    ";
    for (const T& item : items) {
        s += sep + entry(item);
        sep = ",\n    ";
    }
    // The comma is right only while another key follows; left_out closes the object without one.
    s += items.empty() ? "],\n" : "\n  ],\n";
}

std::string box_json(const PageTextItem& t) {
    return "[" + std::to_string(t.x0) + ", " + std::to_string(t.y0) + ", " + std::to_string(t.x1) +
           ", " + std::to_string(t.y1) + "]";
}

// A page's runs of text, one object each, in drawing order.
std::string page_text_json(const PageTextPage& page) {
    std::string s = "[";
    const char* sep = "";
    for (const PageTextItem& t : page.items) {
        s += sep;
        sep = ", ";
        s += "{\"text\": " + json_string(t.text) + ", \"field\": " + (t.field ? "true" : "false") +
             ", \"box\": " + box_json(t) + ", \"font\": " + json_string(t.font) +
             ", \"colour\": " + std::to_string(t.colour) + ", \"page\": " +
             std::to_string(t.place.page) + ", \"line\": " + std::to_string(t.place.line) +
             ", \"source_line\": " + std::to_string(t.place.source) +
             ", \"kept\": " + (t.kept ? "true" : "false") +
             ", \"erased\": " + (t.erased ? "true" : "false") + "}";
    }
    return s + "]";
}

}  // namespace

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters below 0x20.
        const uint8_t b = uint8_t(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", b);
            out += esc;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void RunReport::page_begins(const Player& p, Pos) {
    if (has_room(pages_, left_out_))
        pages_.push_back(Page{p.interp.page_number, course_, now_ms(p)});
}

void RunReport::unknown_command(const Player& p, Pos line) {
    // A line met again in a loop only counts up, and keeps the time and text of its first meeting.
    // The search comes before has_room, so known lines still count when the list is full.
    for (Unknown& u : unknown_) {
        if (u.at == line && u.course == course_) {
            ++u.times;
            return;
        }
    }
    if (!has_room(unknown_, left_out_)) return;
    unknown_.push_back(Unknown{line, course_, lines_.at(line),
                               cp437_to_utf8(p.course.text_from(line)), now_ms(p), 1});
}

void RunReport::file(const Player& p, FileKind kind, std::string_view path, FileUse use) {
    const std::string name = full_dos_name(p, path);
    if (kind == FileKind::Course && use == FileUse::Read) {
        // Positions are looked up in this table, so it has to follow each change of course.
        lines_.build(p, path);
        course_ = name;
        // Stays the first course that was read, however many follow.
        if (first_course_.empty()) first_course_ = name;
    }
    // One entry for each mix of kind, path and use: a picture read 50 times is listed once, one
    // missing and later read twice.
    for (const File& f : files_)
        if (f.kind == kind && f.path == name && f.use == use) return;
    if (has_room(files_, left_out_)) files_.push_back(File{kind, name, use, "", ""});
}

// The reason goes to the entry made when the picture was read; without such an entry nothing is
// recorded, and a later reason replaces an earlier one.
void RunReport::picture_not_shown(const Player& p, std::string_view path, std::string_view why) {
    const std::string name = full_dos_name(p, path);
    for (File& f : files_)
        if (f.kind == FileKind::Picture && f.path == name && f.use == FileUse::Read)
            f.not_shown = why;
}

void RunReport::font_fallback(const Player&, std::string_view wanted, std::string_view used) {
    std::string file = cp437_to_utf8(font_name(wanted)) + ".VRF";
    // Only a to z are raised, which leaves the bytes of other UTF-8 letters whole.
    for (char& c : file) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    // From the newest entry back, so the latest missing font that fits gets the fallback.
    for (auto f = files_.rbegin(); f != files_.rend(); ++f) {
        // Compares the end of the full path: for C:\KURS\BIG.VRF and BIG.VRF that is from 15 - 7 =
        // 8. The size test keeps this start from going below zero.
        const bool same = f->path.size() >= file.size() &&
                          f->path.compare(f->path.size() - file.size(), file.size(), file) == 0;
        if (f->kind == FileKind::Font && f->use == FileUse::Missing && same) {
            f->fallback = cp437_to_utf8(font_name(used));
            return;
        }
    }
}

void RunReport::alert(const Player& p, std::string_view text) {
    if (has_room(alerts_, left_out_)) alerts_.push_back(Alert{now_ms(p), cp437_to_utf8(text)});
}

std::string RunReport::json(int exit_code, uint64_t player_time_ms, bool time_limit,
                            const char* signal) {
    static const std::vector<PageTextPage> kNoText;
    const std::vector<PageTextPage>& text = text_ ? text_->pages() : kNoText;
    size_t shown = 0;
    std::string s = "{\n";
    s += "  \"report\": 1,\n";
    s += "  \"course\": " + (first_course_.empty() ? "null" : json_string(first_course_)) + ",\n";
    s += "  \"exit_code\": " + std::to_string(exit_code) + ",\n";
    s += "  \"time_limit_reached\": " + std::string(time_limit ? "true" : "false") + ",\n";
    s += "  \"signal\": " + (signal ? json_string(signal) : std::string("null")) + ",\n";
    s += "  \"player_time_ms\": " + number(player_time_ms) + ",\n";
    list(s, "pages", pages_, [&](const Page& g) {
        // Page k takes text k, so both lists must follow the same pages in the same order; a page
        // beyond the texts gets no text key.
        const size_t k = shown++;
        return "{\"page\": " + std::to_string(g.page) + ", \"course\": " + json_string(g.course) +
               ", \"at_ms\": " + number(g.at_ms) +
               (k < text.size() ? ", \"text\": " + page_text_json(text[k]) : std::string()) + "}";
    });
    list(s, "files", files_, [](const File& f) {
        return std::string("{\"kind\": \"") + file_kind_name(f.kind) +
               "\", \"path\": " + json_string(f.path) + ", \"use\": \"" + file_use_name(f.use) +
               "\", \"fallback\": " + (f.fallback.empty() ? "null" : json_string(f.fallback)) +
               ", \"not_shown\": " + (f.not_shown.empty() ? "null" : json_string(f.not_shown)) +
               "}";
    });
    list(s, "alerts", alerts_, [](const Alert& a) {
        return "{\"at_ms\": " + number(a.at_ms) + ", \"text\": " + json_string(a.text) + "}";
    });
    list(s, "unknown_commands", unknown_, [](const Unknown& u) {
        return "{\"course\": " + json_string(u.course) +
               ", \"page\": " + std::to_string(u.place.page) +
               ", \"line\": " + std::to_string(u.place.line) +
               ", \"source_line\": " + std::to_string(u.place.source) +
               ", \"text\": " + json_string(u.text) + ", \"first_at_ms\": " + number(u.first_ms) +
               ", \"times\": " + number(u.times) + "}";
    });
    // The page texts count what they left out themselves; their numbers join the lists' count.
    uint64_t text_left_out = 0;
    for (const PageTextPage& page : text) text_left_out += page.left_out;
    s += "  \"left_out\": " + number(left_out_ + text_left_out) + "\n";
    s += "}\n";
    return s;
}

}  // namespace vorlane
