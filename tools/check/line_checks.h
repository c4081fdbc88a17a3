#pragma once
// The checks of single command lines, against the fields their command reads.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "course/course_format_parts.h"
#include "course/course_text.h"
#include "findings.h"

namespace vorlane {
struct Player;
}

namespace vorlane::check {

struct LineAt {
    Pos pos;  // the line in the course text
    int file_line;
    int page;  // from 1; 0 before the first page
    int line_in_page;
};

// The names of the fields of one line, found through its command's description.
struct LineFields {
    course_format::Known known;
    std::vector<const Field*> present;
    const Field* find(const char* name) const {
        for (const Field* f : present)
            for (int k = 0; k < f->parts(); ++k)
                if (std::string_view(f->names[k]) == name) return f;
        return nullptr;
    }
    int number(const char* name) const {
        bool found = false;
        int v = known.find(name, found);
        return found ? v : -1;
    }
};

void add(CourseReport& r, const LineAt& at, const char* kind, const std::string& message);
// Course bytes as UTF-8 for a message; control bytes as \xNN.
std::string shown(const std::string& bytes);

class LineChecks {
public:
    // Whether a file exists, by drive C:'s folder and the DOS path: files do not
    // change while courses are checked, and courses on a shelf name the same ones.
    using FileCache = std::unordered_map<std::string, bool>;

    LineChecks(Player& p, CourseReport& r, int pages, FileCache& files)
        : p_(p), r_(r), pages_(pages), files_(files) {}

    // Checks the command that begins at `start` (the line itself, or a button's
    // action inside it), with p.interp.page_start at its page's header.
    void command(const LineAt& at, Pos start);
    // Looks for the other courses that lines named, and the labels they jump to.
    void other_courses();

private:
    void fields(const LineAt& at, Pos start, uint8_t letter);
    void flow(const LineAt& at, Pos start, uint8_t letter, const LineFields& lf);
    void input(const LineAt& at, Pos start);
    void statements(const LineAt& at, Pos start);
    void picture(const LineAt& at, Pos start, const LineFields& lf);
    void picture_kind(const LineAt& at, const std::string& name, const std::string& path);
    void font(const LineAt& at, Pos start, const LineFields& lf);
    bool exists(const std::string& dos_path);

    struct Pending {
        LineAt at;
        std::string name;   // the course file as the line names it (course_dir applied)
        std::string label;  // for a labelled page of it; empty for its first page
    };

    Player& p_;
    CourseReport& r_;
    int pages_;
    FileCache& files_;
    std::string last_picture_;  // the last picture found, in the order of the text
    std::vector<Pending> courses_;
};

}  // namespace vorlane::check
