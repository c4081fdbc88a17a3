#pragma once
// What vorlane-check reports about one course: findings tied to a line of the file,
// or the reason the course cannot be read at all.
#include <string>
#include <vector>

namespace vorlane::check {

struct Finding {
    int file_line = 0;     // line of the course file, from 1; 0 for the course as a whole
    int page = 0;          // page number, from 1; 0 outside the pages
    int line_in_page = 0;  // 0 is the page header
    std::string kind;      // a stable key: "picture-missing", "label-target", ...
    std::string message;   // "picture BILD7.PCX not found"
};

// A text the course can show (vorlane-check --text): one screen line of it.
struct ShownText {
    int file_line = 0;
    int page = 0;
    int line_in_page = 0;
    const char* kind = "text";  // "text" ('W'), "button" (a button's 'W' action)
    std::string text;           // UTF-8, input fields in brackets
};

struct CourseReport {
    std::string file;        // as named on the command line
    bool readable = false;   // false: `unreadable` says why, there are no findings
    std::string unreadable;  // "its time stamp does not fit ..."
    bool scrambled = false;
    std::string version;    // the four characters of the version line
    bool upgraded = false;  // older than 3.01: checked as the player rewrites it
    int pages = 0;
    std::vector<Finding> findings;
    std::vector<ShownText> texts;  // only when asked for
};

// "KURS1.VRC:12: page 3 line 4: picture BILD7.PCX not found", one line a finding.
std::string report_text(const CourseReport& r);
// One JSON object on one line.
std::string report_json(const CourseReport& r);
// --text: "KURS1.VRC:12: page 3 line 4: Ihre Antwort: [     ]", one line a text.
std::string texts_text(const CourseReport& r);
// --text --json: one object on one line, the texts in place of the findings.
std::string texts_json(const CourseReport& r);

}  // namespace vorlane::check
