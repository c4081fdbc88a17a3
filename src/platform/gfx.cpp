/*
 * Draws text, lines and boxes into the text cells and bit planes of the emulated video, and sets
 * its mode and palette. Pixel bytes are reached through row(): bit 7 is the leftmost pixel, and
 * plane p holds bit p of the pixel value. Shapes end in plot for single pixels or in span_of for
 * runs. Neither calls touch(), so the shape that used them does it once after drawing. Colour,
 * write mode, line style, solid fill and current point persist between calls until a successful
 * switch to a graphics mode resets them.
 */
#include "platform/gfx.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/machine.h"

namespace vorlane {

namespace {

struct ModeRow {
    int number;
    ScreenMode mode;
    int bios_mode;  // written to 0040:0049; -1: the BIOS does not know the mode
};

constexpr ModeRow kModes[] = {
    {18, ScreenMode::Vga, 0x12},
    {16, ScreenMode::Ega, 0x10},
    {6, ScreenMode::Cga, 0x06},
    {8, ScreenMode::Hercules, -1},
};

// 0040:0049 as a flat address: 0x40 * 16 + 0x49 = 0x449.
constexpr uint32_t kBiosModeByte = 0x449;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;

// With both ends held to 16 bits, a line's dx and dy stay within 65535, so the doubled error term
// in line_to fits an int.
int clamp16(int v) {
    return std::clamp(v, -32768, 32767);
}

// n must be 0 to 15. Bits leaving at the right come back at the left: 0x0001 rotated by 6 gives
// 0x0400.
uint16_t rotate_right16(uint16_t v, int n) {
    return n ? uint16_t(v >> n | v << (16 - n)) : v;
}

// An EGA's palette registers hold two bits per component.
uint32_t ega_colour(uint32_t colour) {
    uint32_t out = 0;
    // The top two bits of each 6-bit part, 0 to 3, times 21 spread over the full range as 0, 21,
    // 42 or 63. A part of 0x2A gives 2 and so stays 42.
    for (int c = 0; c < 3; ++c) out |= ((colour >> (8 * c) & 0x3F) >> 4) * 21 << (8 * c);
    return out;
}

}  // namespace

Gfx::Gfx(Machine& m) : m_(m) {}

Video& Gfx::video() const {
    return m_.video;
}

bool Gfx::graphics() const {
    return video().mode() != ScreenMode::Text;
}
int Gfx::width() const {
    // Zero in text mode, which makes the bounds checks in plot and get_pixel turn every point
    // away.
    return graphics() ? video().shape().width : 0;
}
int Gfx::height() const {
    return graphics() ? video().shape().height : 0;
}
int Gfx::planes() const {
    return video().shape().planes;
}
uint8_t* Gfx::row(int plane, int y) {
    return video().scan_line(plane, y);
}

// --- Modes ------------------------------------------------------------------

int Gfx::set_video_mode(int mode) {
    if (mode == -1) {
        video().set_mode(ScreenMode::Text);
        m_.memory.write8(kBiosModeByte, video().adapter() == AdapterKind::Hercules ? 0x07 : 0x03);
        mode_number_ = -1;
        text_row_ = text_col_ = 1;
        return 1;
    }
    const ModeRow* row = nullptr;
    for (const ModeRow& r : kModes)
        if (r.number == mode) row = &r;
    // An unknown number or a mode the video refuses returns here, before the mode number and
    // drawing state change.
    if (!row || !video().set_mode(row->mode)) return 0;
    if (row->bios_mode >= 0) m_.memory.write8(kBiosModeByte, uint8_t(row->bios_mode));
    mode_number_ = mode;
    // All plane bits set: 15 with four planes, 1 with one. This has to follow set_mode, because
    // planes() reads the shape of the mode now in force.
    colour_ = (1 << planes()) - 1;
    write_mode_ = kReplace;
    line_style_ = 0xFFFF;
    solid_ = true;
    cur_x_ = cur_y_ = 0;
    return 1;
}

void Gfx::video_config(VideoConfig& out) {
    switch (video().adapter()) {
        case AdapterKind::Vga:
            out.adapter = 0x08;
            break;
        case AdapterKind::Ega:
            out.adapter = 0x04;
            break;
        case AdapterKind::Cga:
            out.adapter = 0x02;
            break;
        case AdapterKind::Hercules:
            out.adapter = 0x20;
            break;
        case AdapterKind::None:
            out.adapter = 0;
            break;
    }
    out.mode = int16_t(mode_number_);
}

// The argument is ignored. Text cells go through cpu_write as character and attribute pairs, while
// graphics rows are zeroed directly and so need the touch() at the end.
void Gfx::clear_screen(int) {
    if (!graphics()) {
        const uint32_t base = video().text_base();
        for (int i = 0; i < kTextColumns * kTextRows; ++i) {
            video().cpu_write(base + 2 * i, ' ');
            video().cpu_write(base + 2 * i + 1, kTextAttribute);
        }
        text_row_ = text_col_ = 1;
        return;
    }
    for (int y = 0; y < height(); ++y)
        for (int p = 0; p < planes(); ++p)
            std::memset(row(p, y), 0, video().shape().bytes_per_line);
    video().touch();
}

// --- Text mode output ---------------------------------------------------------

void Gfx::text_position(int row, int column) {
    text_row_ = std::clamp(row, 1, kTextRows);
    text_col_ = std::clamp(column, 1, kTextColumns);
}

void Gfx::text_scroll() {
    const uint32_t base = video().text_base();
    const int line = kTextColumns * 2;
    // Copying upwards in ascending order is what makes the overlap work: each byte is read 160
    // bytes ahead of where it lands, before anything overwrites it. The cursor is left to the
    // caller.
    for (int i = line; i < line * kTextRows; ++i)
        video().cpu_write(base + i - line, video().cpu_read(base + i));
    for (int i = 0; i < kTextColumns; ++i) {
        video().cpu_write(base + line * (kTextRows - 1) + 2 * i, ' ');
        video().cpu_write(base + line * (kTextRows - 1) + 2 * i + 1, kTextAttribute);
    }
}

void Gfx::out_text(std::string_view text) {
    if (graphics()) return;
    const uint32_t base = video().text_base();
    for (char c : text) {
        if (c == '\n') {
            text_col_ = 1;
            ++text_row_;
        } else if (c == '\r') {
            text_col_ = 1;
            continue;
        } else {
            // The wrap waits for the next character, so the column may rest at 81 between calls. A
            // full 80-character line followed by a newline therefore moves down one row, not two.
            if (text_col_ > kTextColumns) {
                text_col_ = 1;
                ++text_row_;
            }
            if (text_row_ > kTextRows) {
                text_scroll();
                text_row_ = kTextRows;
            }
            // Two bytes per cell, counted from 1: row 2, column 3 lies at (80 + 2) * 2 = 164.
            const uint32_t at = base + ((text_row_ - 1) * kTextColumns + (text_col_ - 1)) * 2;
            video().cpu_write(at, uint8_t(c));
            video().cpu_write(at + 1, kTextAttribute);
            ++text_col_;
            continue;
        }
        // Only a newline gets this far; it scrolls at once when it leaves the last row.
        if (text_row_ > kTextRows) {
            text_scroll();
            text_row_ = kTextRows;
        }
    }
}

// --- State --------------------------------------------------------------------

void Gfx::set_colour(int pixel) {
    // Bits without a plane are dropped: with four planes, 17 becomes 1.
    colour_ = pixel & (graphics() ? (1 << planes()) - 1 : 15);
}

void Gfx::set_write_mode(int mode) {
    if (mode == kReplace || mode == kXor) write_mode_ = mode;
}

void Gfx::set_fill_mask(const uint8_t* mask) {
    // The mask is copied, so the caller's eight bytes need not outlive the call. Null leaves the
    // old bytes in place, but solid_ keeps them from being used.
    solid_ = mask == nullptr;
    if (mask) std::memcpy(fill_mask_.data(), mask, fill_mask_.size());
}

const uint8_t* Gfx::get_fill_mask() const {
    return solid_ ? nullptr : fill_mask_.data();
}

void Gfx::remap_palette(int index, uint32_t colour) {
    // Two-colour graphics modes keep their palette. Text mode passes this test whatever its plane
    // count.
    if (graphics() && planes() == 1) return;
    AdapterKind a = video().adapter();
    if (a != AdapterKind::Vga && a != AdapterKind::Ega) return;
    video().set_palette(index, a == AdapterKind::Ega ? ega_colour(colour) : colour);
}

void Gfx::remap_all_palette(const uint32_t colours[16]) {
    for (int i = 0; i < 16; ++i) remap_palette(i, colours[i]);
}

// --- Pixels, lines, rectangles ------------------------------------------------

int Gfx::get_pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    int value = 0;
    // For x = 10 this reads bit 5 of byte 1 in each plane and puts plane p's bit at position p of
    // the result.
    for (int p = 0; p < planes(); ++p) value |= (row(p, y)[x >> 3] >> (7 - (x & 7)) & 1) << p;
    return value;
}

void Gfx::plot(int x, int y, bool use_xor) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    const uint8_t bit = uint8_t(0x80 >> (x & 7));
    for (int p = 0; p < planes(); ++p) {
        uint8_t& b = row(p, y)[x >> 3];
        // A clear colour bit leaves the plane alone under XOR but clears the pixel when replacing.
        bool on = colour_ >> p & 1;
        if (use_xor)
            b ^= on ? bit : 0;
        else
            b = on ? uint8_t(b | bit) : uint8_t(b & ~bit);
    }
}

void Gfx::span(int y, int xl, int xr, uint16_t pattern, bool use_xor) {
    span_of(y, xl, xr, pattern, use_xor, colour_);
}

// Nothing is clipped here: the caller must pass a row on the screen and xl <= xr within its width.
// Where the pattern has a 0 bit the screen pixel keeps its value in both write modes.
void Gfx::span_of(int y, int xl, int xr, uint16_t pattern, bool use_xor, int colour) {
    const int bl = xl >> 3, br = xr >> 3;
    // The masks keep the span's pixels in its end bytes. For xl = 3 and xr = 12, bytes 0 and 1 get
    // 0x1F and 0xF8.
    const uint8_t ml = uint8_t(0xFF >> (xl & 7)), mr = uint8_t(0xFF << (7 - (xr & 7)));
    // The byte at b takes the pattern's high half when b is even.
    const uint8_t even = uint8_t(pattern >> 8), odd = uint8_t(pattern);
    auto half = [&](int b) { return b & 1 ? odd : even; };
    const uint8_t first = uint8_t(half(bl) & ml), last = uint8_t(half(br) & mr);
    // The inner bytes, eight at a time from an even byte (where the pattern's halves
    // alternate from its high one), the masks in locals that no store can change.
    auto inner_bytes = [bl, br, even, odd](uint8_t* r, auto combine) {
        const uint8_t e = even, o = odd;
        int b = bl + 1;
        // One odd byte goes first if needed, so that the eight-byte word starts on an even byte
        // and its halves fall in step with the pattern.
        if (b & 1 && b < br) combine(r[b++], o);
        const uint8_t eight[8] = {e, o, e, o, e, o, e, o};
        uint64_t word;
        // Built and moved by memcpy, the word keeps its bytes in memory order on any host, and r +
        // b need not be aligned.
        std::memcpy(&word, eight, 8);
        // Byte br is excluded throughout, since it takes the right-hand mask separately.
        for (; b + 8 <= br; b += 8) {
            uint64_t v;
            std::memcpy(&v, r + b, 8);
            combine(v, word);
            std::memcpy(r + b, &v, 8);
        }
        for (; b < br; ++b) combine(r[b], b & 1 ? o : e);
    };
    const int planes = this->planes();
    for (int p = 0; p < planes; ++p) {
        const bool on = colour >> p & 1;
        if (use_xor && !on) continue;
        uint8_t* r = row(p, y);
        // Both ends share a byte, so the masks are joined: xl = 10 and xr = 13 give 0x3F & 0xFC =
        // 0x3C. Applied one after the other they would reach pixels outside the span.
        if (bl == br) {
            const uint8_t m = uint8_t(first & mr);
            r[bl] = use_xor ? uint8_t(r[bl] ^ m) : on ? uint8_t(r[bl] | m) : uint8_t(r[bl] & ~m);
            continue;
        }
        if (pattern == 0xFFFF && !use_xor) {
            // Whole bytes are written without being read.
            int from = bl, to = br;
            // A partial end byte is merged and taken out of the range. If two partial bytes are
            // neighbours, from passes to and the memset is skipped.
            if (ml != 0xFF) r[from++] = on ? uint8_t(r[bl] | ml) : uint8_t(r[bl] & ~ml);
            if (mr != 0xFF) r[to--] = on ? uint8_t(r[br] | mr) : uint8_t(r[br] & ~mr);
            if (from <= to) std::memset(r + from, on ? 0xFF : 0x00, size_t(to - from + 1));
            continue;
        }
        if (use_xor) {
            r[bl] ^= first;
            inner_bytes(r, [](auto& b, auto m) { b ^= m; });
            r[br] ^= last;
        } else if (on) {
            r[bl] |= first;
            inner_bytes(r, [](auto& b, auto m) { b |= m; });
            r[br] |= last;
        } else {
            r[bl] &= uint8_t(~first);
            inner_bytes(r, [](auto& b, auto m) { b &= decltype(m)(~m); });
            r[br] &= uint8_t(~last);
        }
    }
}

void Gfx::filled_span(int y, int xl, int xr) {
    if (y < 0 || y >= height()) return;
    xl = std::max(xl, 0);
    xr = std::min(xr, width() - 1);
    if (xl > xr) return;
    const uint8_t pattern = pattern_row(y);
    // The 8-pixel mask row is doubled to fill 16 pixels, 0xAA becoming 0xAAAA. Fills always
    // replace, whatever the write mode, and an empty mask row draws nothing.
    if (pattern) span(y, xl, xr, uint16_t(pattern * 0x0101), false);
}

void Gfx::move_to(int x, int y) {
    cur_x_ = clamp16(x);
    cur_y_ = clamp16(y);
}

// Bresenham from the current point, both ends drawn; the first pixel takes bit 15 of
// the line style. The current point moves to the end.
void Gfx::line_to(int x, int y) {
    x = clamp16(x);
    y = clamp16(y);
    int x0 = cur_x_, y0 = cur_y_;
    // The current point moves before the early returns, so a line that is invisible or has an
    // empty style still sets the start of the next one.
    cur_x_ = x;
    cur_y_ = y;
    if (!graphics() || line_style_ == 0) return;
    if (std::max(x0, x) < 0 || std::max(y0, y) < 0 || std::min(x0, x) >= width() ||
        std::min(y0, y) >= height())
        return;
    const bool use_xor = write_mode_ == kXor;
    if (y0 == y && !pixel_lines_) {
        horizontal_line(x0, x, y, use_xor);
        video().touch();
        return;
    }
    // dy is kept negative, so err = dx + dy serves both axes. From (0, 0) to (4, 2), err starts at
    // 2 and the pixels are (0,0), (1,1), (2,1), (3,2) and (4,2).
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    int bit = 15;
    for (;;) {
        if (line_style_ >> bit & 1) plot(x0, y0, use_xor);
        // Steps 15 down to 0 and round to 15 again. It also advances for pixels plot clips away,
        // so the style keeps its phase where the line enters the screen.
        bit = (bit + 15) & 15;
        if (x0 == x && y0 == y) break;
        // Taken once, because the first step changes err and the second test must still see the
        // old value.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    video().touch();
}

// The k-th pixel from x0 takes bit 15 - k mod 16 of the style, whichever way the line
// runs; laid on the screen's grid (bit 15 at x mod 16 == 0), the style becomes a span
// pattern: rotated by x0 rightwards; bit-reversed leftwards, where pixel x0 - k takes
// the reversed style's bit k.
void Gfx::horizontal_line(int x0, int x1, int y, bool use_xor) {
    if (y < 0 || y >= height()) return;
    const uint16_t style = line_style_;
    uint16_t pattern;
    if (x0 <= x1) {
        // A style of 0x8000 from x0 = 3 becomes 0x1000, whose only bit stands for x mod 16 == 3.
        pattern = rotate_right16(style, x0 & 15);
    } else {
        uint16_t reversed = 0;
        for (int i = 0; i < 16; ++i) reversed |= uint16_t((style >> i & 1) << (15 - i));
        // Leftwards from x0 = 5, 0x8000 reverses to 0x0001 and rotates by 6 to 0x0400, the bit for
        // x mod 16 == 5.
        pattern = rotate_right16(reversed, (x0 + 1) & 15);
    }
    // Clipping comes after the pattern is fixed from the unclipped x0, so cutting off an end does
    // not shift the style.
    const int xl = std::max(std::min(x0, x1), 0), xr = std::min(std::max(x0, x1), width() - 1);
    if (xl <= xr) span(y, xl, xr, pattern, use_xor);
}

void Gfx::xor_box(int x1, int y1, int x2, int y2, int pixel) {
    if (!graphics()) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int xl = std::max(x1, 0), xr = std::min(x2, width() - 1);
    const int top = std::max(y1, 0), bottom = std::min(y2, height() - 1);
    if (xl > xr || top > bottom) return;
    // The pixel value goes straight to span_of, leaving colour_ untouched. Drawing the same box
    // twice restores the screen.
    for (int y = top; y <= bottom; ++y) span_of(y, xl, xr, 0xFFFF, true, pixel);
    video().touch();
}

void Gfx::rectangle(int how, int x1, int y1, int x2, int y2) {
    if (!graphics()) return;
    x1 = clamp16(x1), x2 = clamp16(x2), y1 = clamp16(y1), y2 = clamp16(y2);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (how == kFilled) {
        const int top = std::max(y1, 0), bottom = std::min(y2, height() - 1);
        for (int y = top; y <= bottom; ++y) filled_span(y, x1, x2);
        video().touch();
        return;
    }
    // Border: four lines in the line style and write mode, each corner drawn once.
    const int sx = cur_x_, sy = cur_y_;
    move_to(x1, y1);
    line_to(x2, y1);
    if (y2 > y1) {
        // The vertical sides leave out the corner rows, because under XOR a pixel drawn twice
        // would vanish. A box from (0, 0) to (3, 3) has rows 1 and 2 here; one of two rows has no
        // vertical part.
        if (y2 - y1 > 1) {
            move_to(x2, y1 + 1);
            line_to(x2, y2 - 1);
        }
        move_to(x2, y2);
        line_to(x1, y2);
        // In a box one column wide the right side has already covered this column.
        if (y2 - y1 > 1 && x2 > x1) {
            move_to(x1, y2 - 1);
            line_to(x1, y1 + 1);
        }
    }
    move_to(sx, sy);
}

}  // namespace vorlane
