#pragma once
// Where the lines of a page, the page headers and the labels lie, found by walking
// the course text once and kept until the text changes (its generation moves on).
// Every answer is the one the walk from the page start or the text's start gives.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

    void check(const CourseText& c);
    const Page& page(const CourseText& c, Pos start);

    uint32_t generation_ = 0;
    bool valid_ = false;
    std::vector<Page> pages_;     // the most recently used last
    const Page* last_ = nullptr;  // pages_.back() while the generation holds
    std::vector<Pos> headers_;
    bool headers_done_ = false;  // no page after the last of headers_
    std::vector<Label> labels_;
};

}  // namespace vorlane
