/*
 * Paints the mouse pointer into an RGB picture and converts picture pixels to driver units.
 * Graphics modes get the arrow with its tip at the given position; text mode inverts a whole 9x16
 * cell. The two functions must agree on the cell sizes, or the pointer would show in another cell
 * than the mouse is in.
 */
#include "frontend/window_pointer.h"

#include <cstring>

namespace vorlane {

namespace {

// 'X' outline (black), '.' inside (white), blank: the screen shows through.
constexpr const char* kArrow[] = {
    "X",        "XX",       "X.X",       "X..X",       "X...X",       "X....X",
    "X.....X",  "X......X", "X.......X", "X........X", "X.....XXXXX", "X..X..X",
    "X.X X..X", "XX  X..X", "X    X..X", "      XX",
};

constexpr int kCellW = 9, kCellH = 16;  // a text-mode character cell on screen

void put(std::vector<uint8_t>& rgb, int w, int h, int x, int y, uint8_t value) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    size_t at = (size_t(y) * w + x) * 3;
    if (at + 3 > rgb.size()) return;
    std::memset(&rgb[at], value, 3);
}

}  // namespace

void draw_pointer(std::vector<uint8_t>& rgb, int w, int h, bool text_mode, int x, int y) {
    if (text_mode) {
        // Dividing first snaps to a cell: x = 639 is column 79, drawn from pixel 711.
        int cx = (x / 8) * kCellW, cy = (y / 8) * kCellH;
        for (int dy = 0; dy < kCellH; ++dy) {
            for (int dx = 0; dx < kCellW; ++dx) {
                int px = cx + dx, py = cy + dy;
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                size_t at = (size_t(py) * w + px) * 3;
                if (at + 3 > rgb.size()) continue;
                for (int c = 0; c < 3; ++c) rgb[at + c] = uint8_t(255 - rgb[at + c]);
            }
        }
        return;
    }
    int row = 0;
    for (const char* line : kArrow) {
        for (int col = 0; line[col] != '\0'; ++col) {
            if (line[col] == 'X') put(rgb, w, h, x + col, y + row, 0);
            if (line[col] == '.') put(rgb, w, h, x + col, y + row, 255);
        }
        ++row;
    }
}

Point driver_position(bool text_mode, Point p) {
    if (!text_mode) return p;
    // The reverse of the text branch above: pixel 715 is column 79 and gives 632, the first unit
    // of that cell.
    return Point{p.x / kCellW * 8, p.y / kCellH * 8};
}

}  // namespace vorlane
