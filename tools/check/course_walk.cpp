/*
 * Splits a loaded course into pages and command lines in one pass, then compares each page with
 * the count in its header and looks at every command line. The recorded positions point into
 * p.course, so that text must stay as it is until the last line has been handled.
 */
#include "course_walk.h"

#include <string>
#include <vector>

#include "course/course_text.h"
#include "course_texts.h"
#include "line_checks.h"
#include "player/paths.h"
#include "player/player.h"
#include "script/flow_control.h"
#include "script/loader.h"

namespace vorlane::check {
namespace {

constexpr int kHeaderLines = 4;

struct Page {
    Pos header;
    int file_line;
    int count;       // the number its header gives
    int extent = 1;  // the header and the command lines that follow it
};

}  // namespace

void walk_course(Player& p, CourseReport& r, LineChecks::FileCache& files, bool texts) {
    const CourseText& t = p.course;
    Pos q = line_at(p, kHeaderLines);
    int file_line = kHeaderLines + 1;
    std::vector<Page> pages;
    std::vector<LineAt> lines;
    bool end_marker = false;
    // Uses the pages found so far, so a place before the first header gets page 0.
    auto at_line = [&](int fl) { return LineAt{0, fl, int(pages.size()), 0}; };
    while (q < t.text_end) {
        if (t.is_command(q)) {
            if (pages.empty()) {
                add(r, at_line(file_line), "page-header",
                    "a command line where the first page header belongs");
            } else {
                // The extent before it grows is the line's number in the page: the first command
                // after a header gets 1.
                lines.push_back(LineAt{q, file_line, int(pages.size()), pages.back().extent});
                ++pages.back().extent;
            }
        } else {
            int count = t.leading_number(q);
            // A header that counts only itself ends the course. It is not stored as a page, so
            // r.pages leaves it out.
            if (count == 1) {
                end_marker = true;
                Pos after = t.next_line(q);
                if (after < t.text_end && t.is_command(after))
                    add(r, at_line(file_line), "end-marker",
                        "command lines follow the end marker and never run");
                break;
            }
            pages.push_back(Page{q, file_line, count});
        }
        Pos next = t.next_line(q);
        // Without progress the loop would never end.
        if (next <= q) break;
        q = next;
        ++file_line;
    }
    r.pages = int(pages.size());
    for (size_t k = 0; k < pages.size(); ++k) {
        const Page& pg = pages[k];
        // The header counts itself: followed by three commands it must say 4, and a 5 there is
        // reported.
        if (pg.count != pg.extent)
            add(r, LineAt{pg.header, pg.file_line, int(k + 1), 0}, "page-count",
                "the header counts " + std::to_string(pg.count) + " lines, the page has " +
                    std::to_string(pg.extent));
    }
    if (!end_marker)
        add(r, LineAt{0, file_line, 0, 0}, "end-marker", "the course has no end marker");

    if (texts) {
        for (const LineAt& at : lines) add_texts(p, r, at);
        return;
    }
    LineChecks checks(p, r, int(pages.size()), files);
    for (const LineAt& at : lines) {
        // Puts the interpreter on the line's page before the check. Page numbers start at 1, hence
        // the minus one for the index.
        p.interp.page_start = pages[size_t(at.page - 1)].header;
        p.interp.page_number = int16_t(at.page);
        checks.command(at, at.pos);
    }
    // Other courses are loaded over this one, so they come last.
    checks.other_courses();
}

}  // namespace vorlane::check
