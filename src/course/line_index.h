#pragma once
// Where the lines of a page, the page headers and the labels lie, found by walking
// the course text once and kept until the text changes (its generation moves on).
// Every answer is the one the walk from the page start or the text's start gives.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "course/course_text.h"

namespace vorlane {

class LineIndex {
public:
    static constexpr Pos kNone = ~Pos(0);

    // The line with index n of the page whose header is at `start`; kNone when n is
    // negative, not below the header's line count, or past the text.
    Pos line_of_page(const CourseText& c, Pos start, int n) {
        const Page& pg = last_ && last_->header == start && generation_ == c.generation()
                             ? *last_
                             : page(c, start);
        if (n < 0 || n >= pg.count || size_t(n) >= pg.lines.size()) return kNone;
        return pg.lines[size_t(n)];
    }
    // The line after the `skipped` lines at the text's start (the first page's header
    // after the course's header lines).
    Pos line_after(const CourseText& c, int skipped) {
        check(c);
        if (skipped != skipped_) {
            Pos q = 0;
            for (int i = 0; i < skipped; ++i) q = c.next_line(q);
            after_skipped_ = q;
            skipped_ = skipped;
        }
        return after_skipped_;
    }
    // The header of page n (1 or less: the first), walking the header counts from
    // `first`; none when an end marker or the text's end comes before page n.
    std::optional<Pos> page_header(const CourseText& c, Pos first, int n);

    // A label search from `from` (the first page's header `first` when from is 0):
    // whether "L<name>" was met, how many page headers the walk passed, and the lines
    // since the last of them (since `from` when it passed none).
    struct LabelWalk {
        bool found = false;
        int headers = 0;
        int lines = 0;
    };
    LabelWalk find_label(const CourseText& c, Pos from, Pos first, std::string_view name);
    // The same by walking the text (what the index answers for).
    static LabelWalk walk_label(const CourseText& c, Pos from, Pos first, std::string_view name);

    // Where the line at `target` lies, as the walk over the pages from the first page's
    // header `first` finds it: each page from its header, as many lines as the header's
    // number says. Not found: the walk gave up at the page in `header` (a header whose
    // number is below 2, or the end of the buffer), the pages before it all passed.
    struct Place {
        bool found = false;
        Pos header = 0;
        int page_number = 0;  // counted from 1
        int line_in_page = 0;
    };
    Place locate(const CourseText& c, Pos first, Pos target);
    // The first line beginning with 'R' at or after the line `from`, before text_end;
    // kNone when there is none.
    Pos first_block_end(const CourseText& c, Pos from);

private:
    struct Page {
        Pos header = 0;
        int count = 0;           // the header's number
        std::vector<Pos> lines;  // those that the text holds
    };
    struct Label {
        Pos from = 0;
        std::string name;
        LabelWalk walk;
    };
    static constexpr size_t kPagesKept = 8;
    static constexpr size_t kLabelsKept = 64;

    void check(const CourseText& c) {
        if (!valid_ || generation_ != c.generation() || text_end_ != c.text_end) refresh(c);
    }
    void refresh(const CourseText& c);
    const Page& page(const CourseText& c, Pos start);
    // Walks the headers on until the last one known lies after `target` or no page
    // follows it.
    void walk_headers_past(const CourseText& c, Pos first, Pos target);
    bool next_header(const CourseText& c);
    Place walk_to(const CourseText& c, Pos first, Pos target);

    uint32_t generation_ = 0;
    uint32_t text_end_ = 0;
    bool valid_ = false;
    std::vector<Page> pages_;     // the most recently used last
    const Page* last_ = nullptr;  // pages_.back() while the generation holds
    std::vector<Pos> headers_;
    bool headers_done_ = false;  // no page after the last of headers_
    std::vector<Label> labels_;
    std::vector<std::pair<Pos, Pos>> block_ends_;  // (from, its first 'R' line)
    // The last answer of locate (a called page returns to the same line each time).
    // Every line from the first page's header on to the end marker, numbered, for label
    // searches: a search is then a look-up of the label's lines and two subtractions.
    struct Lines {
        bool built = false;
        bool ended = false;  // an end marker closes them (else a search walks the text)
        Pos first = 0;
        size_t end_marker = 0;                // its number
        std::vector<Pos> at;                  // by number
        std::vector<uint32_t> headers_before;  // headers among the lines before this one
        std::vector<int32_t> last_header;     // the last header at or before this line, or -1
        std::unordered_map<std::string_view, std::vector<uint32_t>> labels;  // name: lines
    };
    void number_lines(const CourseText& c, Pos first);
    bool label_from_lines(Pos from, std::string_view name, LabelWalk& w) const;
    Lines lines_;
    int skipped_ = -1;
    Pos after_skipped_ = 0;
    Pos located_ = kNone;
    Pos located_first_ = kNone;
    Place place_;
};

}  // namespace vorlane
