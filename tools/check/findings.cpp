#include "findings.h"

#include <cstdio>

namespace vorlane::check {
namespace {

// Messages are UTF-8 already (course bytes are converted where they are quoted).
std::string json_string(const std::string& s) {
    std::string out = "\"";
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

}  // namespace

std::string report_text(const CourseReport& r) {
    if (!r.readable) return r.file + ": " + r.unreadable + "\n";
    std::string out;
    for (const Finding& f : r.findings) {
        out += r.file + ":";
        if (f.file_line > 0) out += std::to_string(f.file_line) + ":";
        out += " ";
        if (f.page > 0)
            out +=
                "page " + std::to_string(f.page) + " line " + std::to_string(f.line_in_page) + ": ";
        out += f.message + "\n";
    }
    return out;
}

std::string report_json(const CourseReport& r) {
    std::string out = "{\"file\":" + json_string(r.file);
    out += std::string(",\"status\":\"") +
           (!r.readable          ? "unreadable"
            : r.findings.empty() ? "clean"
                                 : "findings") +
           "\"";
    if (!r.readable) return out + ",\"reason\":" + json_string(r.unreadable) + "}";
    out += std::string(",\"scrambled\":") + (r.scrambled ? "true" : "false");
    out += ",\"version\":" + json_string(r.version);
    out += std::string(",\"upgraded\":") + (r.upgraded ? "true" : "false");
    out += ",\"pages\":" + std::to_string(r.pages) + ",\"findings\":[";
    for (size_t k = 0; k < r.findings.size(); ++k) {
        const Finding& f = r.findings[k];
        if (k) out += ",";
        out += "{\"line\":" + std::to_string(f.file_line) + ",\"page\":" + std::to_string(f.page) +
               ",\"line_in_page\":" + std::to_string(f.line_in_page) +
               ",\"kind\":" + json_string(f.kind) + ",\"message\":" + json_string(f.message) + "}";
    }
    return out + "]}";
}

}  // namespace vorlane::check
