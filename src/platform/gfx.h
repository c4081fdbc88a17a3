#pragma once
// The graphics library the player draws through, written for the emulated adapters.
// Coordinates are screen pixels with (0, 0) at the top left, colours pixel values.
// Everything is clipped to the screen; any int coordinate is safe.
//
// Image layout (get_image/put_image): width and height in pixels (16 bits each,
// little-endian), then for every row, for every plane (1 in two-colour modes, 4 in
// 16-colour modes, plane 0 first), ceil(width / 8) bytes, bit 7 leftmost.
//
// The library writes video memory as a library of its kind does with the registers
// programmed for each operation and put back afterwards: the sequencer and graphics
// controller are always left in their default state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vorlane {

class Machine;
class Video;
struct ScreenShape;

struct VideoConfig {
    uint16_t adapter = 0;  // 0x20 Hercules, 0x08 VGA, 0x04 EGA, 0x02 CGA
    int16_t mode = -1;     // current gfx mode number, -1 text
};

// How put_image combines an image with the screen.
enum class PutAction : uint8_t { Or = 0, And = 1, ReplaceInverted = 2, Replace = 3, Xor = 4 };

class Gfx {
public:
    static constexpr int kReplace = 3;  // write modes of lines and filled shapes
    static constexpr int kXor = 4;
    static constexpr int kFilled = 3;  // rectangle and pie: filled; 2: border

    explicit Gfx(Machine& m);

    int set_video_mode(int mode);  // 8, 18, 16, 6, or -1 (text); non-zero on success
    void video_config(VideoConfig& out);
    void clear_screen(int how = 0);
    void text_position(int row, int column);  // text mode, counted from 1
    void out_text(std::string_view text);

    void set_colour(int pixel);
    int colour() const { return colour_; }
    void set_write_mode(int mode);  // 3 replace, 4 XOR
    int write_mode() const { return write_mode_; }
    void set_line_style(uint16_t mask) { line_style_ = mask; }
    uint16_t get_line_style() const { return line_style_; }
    void move_to(int x, int y);
    void line_to(int x, int y);
    int current_x() const { return cur_x_; }
    int current_y() const { return cur_y_; }
    void rectangle(int how, int x1, int y1, int x2, int y2);  // how 3: filled
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void pie(int how, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void flood_fill(int x, int y, int boundary);
    // Every pixel of the box (corners in any order, clipped to the screen) XORed with
    // the pixel value, whatever the write mode and fill mask.
    void xor_box(int x1, int y1, int x2, int y2, int pixel);
    void set_fill_mask(const uint8_t* mask);  // 8 rows, bit 7 leftmost; null: solid
    const uint8_t* get_fill_mask() const;     // null when solid
    // The pixel value; 0 off the screen and in text mode.
    int get_pixel(int x, int y);
    // For the differential tests: every line drawn pixel by pixel, as the reference
    // the span paths must match.
    void set_pixel_lines(bool on) { pixel_lines_ = on; }

    // Bytes an image of the box needs in the current mode.
    uint32_t image_size(int x1, int y1, int x2, int y2) const;
    // False (nothing written) when the buffer is too small. Pixels off the screen
    // read as 0.
    bool get_image(int x1, int y1, int x2, int y2, uint8_t* buffer, size_t capacity);
    // Draws the rows the buffer holds completely; pixels off the screen are skipped.
    void put_image(int x, int y, const uint8_t* buffer, size_t length, PutAction action);

    void remap_palette(int index, uint32_t colour);  // 0x00BBGGRR, 6-bit parts
    void remap_all_palette(const uint32_t colours[16]);

private:
    // One plane-set of scan lines: the current mode's geometry and its rows.
    bool graphics() const;
    int width() const;
    int height() const;
    int planes() const;
    uint8_t* row(int plane, int y);
    void plot(int x, int y, bool use_xor);
    // Pixels xl..xr of row y (already clipped) with the colour through `pattern`, 16
    // pixels wide and aligned to the screen (bit 15 = x mod 16 == 0), replacing or
    // XORing.
    void span(int y, int xl, int xr, uint16_t pattern, bool use_xor);
    void span_of(int y, int xl, int xr, uint16_t pattern, bool use_xor, int colour);
    // A horizontal line of line_to: its style laid on the screen's 16-pixel grid.
    void horizontal_line(int x0, int x1, int y, bool use_xor);
    uint8_t pattern_row(int y) const { return solid_ ? 0xFF : fill_mask_[y & 7]; }
    void filled_span(int y, int xl, int xr);  // clips, fill mask, replace
    void ellipse_shape(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, bool fill);
    void text_scroll();

    Machine& m_;
    Video& video() const;
    int mode_number_ = -1;
    int colour_ = 15;
    int write_mode_ = kReplace;
    uint16_t line_style_ = 0xFFFF;
    int cur_x_ = 0, cur_y_ = 0;
    bool solid_ = true;
    bool pixel_lines_ = false;
    std::array<uint8_t, 8> fill_mask_{};
    int text_row_ = 1, text_col_ = 1;
    static constexpr uint8_t kTextAttribute = 0x07;  // light grey on black, as DOS leaves it
    std::vector<uint8_t> open_;  // flood fill scratch
};

}  // namespace vorlane
