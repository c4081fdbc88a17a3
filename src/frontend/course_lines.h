#pragma once
// Where each line of the loaded course stands: its page, its index in the page (the
// header is 0) and its line in the readable format as vorlane-dump prints it, so that
// a trace can point a course owner at the text they edit.
#include <string_view>
#include <vector>

#include "player/interp_state.h"

namespace vorlane {

struct Player;

struct LinePlace {
    int page = 0;    // 0 for the four header lines of the course
    int line = 0;    // index in its page
    int source = 0;  // line in the readable format, from 1; 0 when unknown
};

class CourseLines {
public:
    // Indexes the course now in the buffer, loaded from the DOS path.
    void build(const Player& p, std::string_view dos_path);
    // The place of the line that begins at `line`; zeros for a position that begins none.
    LinePlace at(Pos line) const;
    // The place of the line that holds `pos` (a button's action lies inside its line).
    LinePlace around(Pos pos) const;

private:
    std::vector<Pos> starts_;  // ascending
    std::vector<LinePlace> places_;
};

}  // namespace vorlane
