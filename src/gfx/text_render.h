#pragma once
// Text in bitmap fonts: layout of lines in a box (left, right, justified, centred),
// characters at a pen that moves in 1/32 pixel, the input-field cursor, and one-bit
// images on every display. "|" and "~" end a text line; "~" also ends a paragraph,
// whose last line is not justified.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "course/course_text.h"

namespace vorlane {

struct Player;

// A glyph of the current font as a one-bit image (4-byte header, rows of
// ceil(width / 8) bytes); width 0 when the code has none or no font is selected.
struct Glyph {
    int width = 0;
    int height = 0;
    const uint8_t* image = nullptr;
    size_t size = 0;  // bytes of the record that lie inside the arena
};
Glyph glyph_of(Player& p, uint8_t c);

// 1/32 pixel: (width + spacing) * 32 for every one of the first n characters that has
// a glyph; 0 for n <= 0.
int16_t char_advance(Player& p, std::string_view text, int n);
// Characters before the first "|" or "~" (or a NUL), else the text's length.
int line_length(std::string_view text);

struct LineStart {
    int16_t x;      // 1/32 pixel
    int16_t extra;  // advance after each character besides its width, 1/32 pixel
};
// Alignments 4 and 5 give no start of their own: x is returned as it came.
LineStart line_start(Player& p, std::string_view text, int16_t x);

void draw_char(Player& p, int16_t x, int y, uint8_t c);
// `source`, the line the text comes from, is told to an observer with the text.
void draw_text(Player& p, int16_t x, int y, std::string_view text, Pos source = 0);
void set_left_margin(Player& p, int x);
// An XOR line one pixel left of the rounded pen, as tall as the cell plus one.
void toggle_text_cursor(Player& p, int16_t x, int y);
// A one-bit image with its top-left corner at (x, y), in text_fg and text_bg by
// write mode. Bytes beyond `size` are never read.
void draw_bit_image(Player& p, int x, int y, const uint8_t* image, size_t size);

}  // namespace vorlane
