#pragma once
// The course chooser that the window shows when it starts without a course: a list
// on a 640x480 picture in the 8x16 text-mode font (80 columns, 30 rows), picked with
// the keys or the mouse. Drawing and the keys' meaning live here, without SDL; the
// window feeds it events and shows its picture.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/course_list.h"

namespace vorlane {

enum class ChooserKey { Up, Down, PageUp, PageDown, Home, End, Enter, Escape };

class CourseChooser {
public:
    static constexpr int kWidth = 640, kHeight = 480;
    static constexpr int kColumns = 80, kRows = 30;
    static constexpr int kFirstRow = 3, kListRows = 24;  // where the list is

    CourseChooser(std::vector<CourseEntry> entries, std::string folder);

    enum class Outcome { Open, Picked, Quit };
    Outcome key(ChooserKey k);
    // A click at picture pixel (x, y): picks the course on that row.
    Outcome click(int x, int y);
    // The mouse over a row selects it; the wheel scrolls (steps: positive is down).
    void hover(int x, int y);
    void wheel(int steps);

    int selected() const { return selected_; }
    int top() const { return top_; }
    const std::vector<CourseEntry>& entries() const { return entries_; }
    const CourseEntry* picked() const;

    // The chooser as an RGB picture of kWidth x kHeight. font: 256 glyphs of 16 rows.
    void draw(std::vector<uint8_t>& rgb, const uint8_t* font) const;

private:
    int row_at(int y) const;  // the entry shown at picture row y, -1 when none
    void select(int index);

    std::vector<CourseEntry> entries_;
    std::string folder_;
    int selected_ = 0, top_ = 0;
    bool picked_ = false;
};

}  // namespace vorlane
