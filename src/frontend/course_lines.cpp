#include "frontend/course_lines.h"

#include <algorithm>
#include <string>

#include "course/course_format.h"
#include "frontend/posix_files.h"
#include "player/player.h"

namespace vorlane {

namespace {

constexpr int kHeaderLines = 4;

bool ends_with_vrl(std::string_view path) {
    if (path.size() < 4) return false;
    std::string tail(path.substr(path.size() - 4));
    for (char& c : tail) c = char(std::toupper(uint8_t(c)));
    return tail == ".VRL";
}

// The bytes the dump would see. A plain file is read as it lies on the host (its
// line ends and a missing last line end change the dump's first lines); a scrambled
// one is the buffer itself, which holds its bytes as they were, descrambled.
std::vector<uint8_t> dump_bytes(const Player& p, std::string_view dos_path, bool scrambled) {
    const CourseText& c = p.course;
    if (!scrambled) {
        std::string text, why;
        if (read_regular_file(p.m.dos.host_path(dos_path), text, why))
            return std::vector<uint8_t>(text.begin(), text.end());
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(c.text_end);
    for (Pos i = 0; i < c.text_end; ++i) bytes.push_back(c.at(i) ? c.at(i) : '\n');
    return bytes;
}

}  // namespace

void CourseLines::build(const Player& p, std::string_view dos_path) {
    starts_.clear();
    places_.clear();
    const CourseText& c = p.course;
    const bool scrambled = ends_with_vrl(dos_path);
    DumpOptions options;
    options.scrambled = scrambled;
    std::vector<int> source;
    disassemble_course(dump_bytes(p, dos_path, scrambled), options, &source);

    LinePlace place;
    size_t k = 0;
    for (Pos at = 0; at < c.text_end; ++k) {
        if (k >= size_t(kHeaderLines)) {
            if (c.is_command(at)) {
                ++place.line;
            } else {
                ++place.page;
                place.line = 0;
            }
        }
        place.source = k < source.size() ? source[k] : 0;
        starts_.push_back(at);
        places_.push_back(place);
        const Pos next = c.next_line(at);
        if (next <= at) break;
        at = next;
    }
}

LinePlace CourseLines::at(Pos line) const {
    auto it = std::lower_bound(starts_.begin(), starts_.end(), line);
    if (it == starts_.end() || *it != line) return LinePlace{};
    return places_[size_t(it - starts_.begin())];
}

LinePlace CourseLines::around(Pos pos) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
    if (it == starts_.begin()) return LinePlace{};
    return places_[size_t(it - starts_.begin()) - 1];
}

}  // namespace vorlane
