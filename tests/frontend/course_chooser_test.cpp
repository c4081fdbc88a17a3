// The chooser's keys, clicks and wheel, and what it draws.
#include <gtest/gtest.h>

#include "frontend/window_chooser.h"

namespace vorlane {
namespace {

std::vector<CourseEntry> entries(int n) {
    std::vector<CourseEntry> out;
    for (int i = 0; i < n; ++i) {
        CourseEntry e;
        // Name and path are equal here, so a test can tell an entry by either one: entry 7 is
        // C7.VRC.
        e.name = e.path = "C" + std::to_string(i) + ".VRC";
        out.push_back(e);
    }
    return out;
}

constexpr int kRowH = 16;
// Gives a y three pixels inside a list row, counted from the first row shown, not from the first
// entry. Once the list has scrolled, the same y lies over another entry.
int list_row_y(int row) {
    return (CourseChooser::kFirstRow + row) * kRowH + 3;
}

TEST(CourseChooser, KeysMoveAndScroll) {
    using K = ChooserKey;
    using O = CourseChooser::Outcome;
    // The list scrolls just as far as the selection needs. PageDown from entry 0 selects entry
    // kListRows, one past the rows 0 to kListRows - 1 on view, so top becomes 1.
    struct Case {
        const char* what;
        int count;
        std::vector<K> keys;
        int selected, top;
        O last;
    } cases[] = {
        {"down twice", 5, {K::Down, K::Down}, 2, 0, O::Open},
        {"up at the top stays", 5, {K::Up}, 0, 0, O::Open},
        {"down at the end stays", 3, {K::End, K::Down}, 2, 0, O::Open},
        {"end scrolls", 40, {K::End}, 39, 40 - CourseChooser::kListRows, O::Open},
        {"page down", 40, {K::PageDown}, CourseChooser::kListRows, 1, O::Open},
        {"page up back", 40, {K::End, K::PageUp, K::Home}, 0, 0, O::Open},
        {"enter picks", 5, {K::Down, K::Enter}, 1, 0, O::Picked},
        {"enter on nothing", 0, {K::Down, K::Enter}, 0, 0, O::Open},
        {"escape quits", 5, {K::Down, K::Escape}, 1, 0, O::Quit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CourseChooser chooser(entries(c.count), "/f");
        O last = O::Open;
        for (K k : c.keys) last = chooser.key(k);
        EXPECT_EQ(chooser.selected(), c.selected);
        EXPECT_EQ(chooser.top(), c.top);
        EXPECT_EQ(last, c.last);
        // A picked entry must exist exactly when the last key picked one; Escape, or Enter on an
        // empty list, leaves the pointer null.
        EXPECT_EQ(chooser.picked() != nullptr, c.last == O::Picked);
    }
}

TEST(CourseChooser, MousePicksTheRowUnderIt) {
    CourseChooser chooser(entries(40), "/f");
    chooser.hover(100, list_row_y(3));
    EXPECT_EQ(chooser.selected(), 3);
    chooser.hover(100, 5);  // the title bar selects nothing
    EXPECT_EQ(chooser.selected(), 3);
    // Entry 3 would now lie above the first row shown, so the selection is pulled down to 5.
    chooser.wheel(5);
    EXPECT_EQ(chooser.top(), 5);
    EXPECT_EQ(chooser.selected(), 5) << "the selection stays on the list shown";
    // Scrolling stops at the first entry, which makes row 7 entry 7 again for the click below.
    chooser.wheel(-100);
    EXPECT_EQ(chooser.top(), 0);
    EXPECT_EQ(chooser.click(100, CourseChooser::kHeight - 2), CourseChooser::Outcome::Open);
    EXPECT_EQ(chooser.click(100, list_row_y(7)), CourseChooser::Outcome::Picked);
    ASSERT_NE(chooser.picked(), nullptr);
    EXPECT_EQ(chooser.picked()->path, "C7.VRC");
    // Row 5 is inside the list's area, but two entries fill just rows 0 and 1.
    CourseChooser few(entries(2), "/f");
    EXPECT_EQ(few.click(100, list_row_y(5)), CourseChooser::Outcome::Open) << "below the list";
}

// With a font whose every glyph is a full block, a row's picture shows where its text
// colours go: the selected row is drawn in other colours than the rest.
TEST(CourseChooser, SelectedRowStandsOut) {
    std::vector<uint8_t> font(4096, 0xFF);
    CourseChooser chooser(entries(3), "/f");
    chooser.key(ChooserKey::Down);
    std::vector<uint8_t> rgb;
    chooser.draw(rgb, font.data());
    ASSERT_EQ(rgb.size(), size_t(CourseChooser::kWidth) * CourseChooser::kHeight * 3);
    auto at = [&](int row) {
        // Three bytes a pixel: this reads the first byte of the pixel at x = 8, so the two colours
        // must differ in that byte.
        return rgb[(size_t(list_row_y(row)) * CourseChooser::kWidth + 8) * 3];
    };
    EXPECT_NE(at(1), at(0));
    EXPECT_EQ(at(0), at(2));
}

}  // namespace
}  // namespace vorlane
