/*
 * Writes a CourseReport as plain lines or as one JSON object, for its findings or for its texts.
 * An unreadable course is cut down to its file name and reason in all four forms. The JSON is put
 * together from pieces: json_head() and json_place() leave their objects open for the caller to
 * extend and close, except that json_head() closes the object itself for an unreadable course,
 * after which nothing may be added.
 */
#include "findings.h"

#include <cstdio>

namespace vorlane::check {
namespace {

// Messages are UTF-8 already (course bytes are converted where they are quoted).
std::string json_string(const std::string& s) {
    std::string out = "\"";
    // The unsigned type matters: where char is signed, UTF-8 bytes from 0x80 up would be negative
    // and be escaped as control characters.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// "FILE:LINE: page P line N: " as every line of the text output begins.
std::string place(const CourseReport& r, int file_line, int page, int line_in_page) {
    std::string out = r.file + ":";
    if (file_line > 0) out += std::to_string(file_line) + ":";
    out += " ";
    if (page > 0) out += "page " + std::to_string(page) + " line " + std::to_string(line_in_page) + ": ";
    return out;
}

// The keys every JSON object of a course begins with.
std::string json_head(const CourseReport& r, const char* status) {
    std::string out = "{\"file\":" + json_string(r.file);
    out += std::string(",\"status\":\"") + (!r.readable ? "unreadable" : status) + "\"";
    // The caller's status is ignored here and the object is already complete.
    if (!r.readable) return out + ",\"reason\":" + json_string(r.unreadable) + "}";
    out += std::string(",\"scrambled\":") + (r.scrambled ? "true" : "false");
    out += ",\"version\":" + json_string(r.version);
    out += std::string(",\"upgraded\":") + (r.upgraded ? "true" : "false");
    return out + ",\"pages\":" + std::to_string(r.pages);
}

std::string json_place(int file_line, int page, int line_in_page) {
    // No closing brace, since kind and message or text still follow.
    return "{\"line\":" + std::to_string(file_line) + ",\"page\":" + std::to_string(page) +
           ",\"line_in_page\":" + std::to_string(line_in_page);
}

}  // namespace

std::string report_text(const CourseReport& r) {
    if (!r.readable) return r.file + ": " + r.unreadable + "\n";
    // A readable course without findings gives an empty string.
    std::string out;
    for (const Finding& f : r.findings)
        out += place(r, f.file_line, f.page, f.line_in_page) + f.message + "\n";
    return out;
}

std::string report_json(const CourseReport& r) {
    std::string out = json_head(r, r.findings.empty() ? "clean" : "findings");
    if (!r.readable) return out;
    out += ",\"findings\":[";
    for (size_t k = 0; k < r.findings.size(); ++k) {
        const Finding& f = r.findings[k];
        // The comma goes before each entry but the first, so none trails at the end.
        if (k) out += ",";
        out += json_place(f.file_line, f.page, f.line_in_page) + ",\"kind\":" + json_string(f.kind) +
               ",\"message\":" + json_string(f.message) + "}";
    }
    return out + "]}";
}

std::string texts_text(const CourseReport& r) {
    if (!r.readable) return r.file + ": " + r.unreadable + "\n";
    std::string out;
    for (const ShownText& t : r.texts)
        out += place(r, t.file_line, t.page, t.line_in_page) + t.text + "\n";
    return out;
}

std::string texts_json(const CourseReport& r) {
    std::string out = json_head(r, "readable");
    if (!r.readable) return out;
    out += ",\"texts\":[";
    for (size_t k = 0; k < r.texts.size(); ++k) {
        const ShownText& t = r.texts[k];
        if (k) out += ",";
        // The kind goes in unescaped, which holds because add_texts() sets only the literals
        // "text" and "button".
        out += json_place(t.file_line, t.page, t.line_in_page) + ",\"kind\":\"" + t.kind +
               "\",\"text\":" + json_string(t.text) + "}";
    }
    return out + "]}";
}

}  // namespace vorlane::check
