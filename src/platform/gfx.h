#pragma once
// The graphics library the player draws through, written for the emulated adapters.
// Coordinates are screen pixels with (0, 0) at the top left, colours pixel values.
//
// Image layout (get_image/put_image): width and height in pixels (16 bits each,
// little-endian), then for every row, for every plane (1 in two-colour modes, 4 in
// 16-colour modes, plane 0 first), ceil(width / 8) bytes, bit 7 leftmost.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorlane {

class Machine;

struct VideoConfig {
    uint16_t adapter = 0;  // 0x20 Hercules, 0x08 VGA, 0x04 EGA, 0x02 CGA
    int16_t mode = -1;     // current gfx mode number, -1 text
};

class Gfx {
public:
    explicit Gfx(Machine& m);

    int set_video_mode(int mode);  // 8, 18, 16, 6, or -1 (text); non-zero on success
    void video_config(VideoConfig& out);
    void clear_screen(int how = 0);
    void text_position(int row, int column);  // text mode, counted from 1
    void out_text(std::string_view text);

    void set_colour(int pixel);
    int colour() const;
    void set_write_mode(int mode);  // 3 replace, 4 XOR
    void set_line_style(uint16_t mask);
    uint16_t get_line_style() const;
    void move_to(int x, int y);
    void line_to(int x, int y);
    void rectangle(int how, int x1, int y1, int x2, int y2);  // how 3: filled
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void pie(int how, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void flood_fill(int x, int y, int boundary);
    void set_fill_mask(const uint8_t* mask);  // 8 rows, bit 7 leftmost; null: solid
    const uint8_t* get_fill_mask() const;     // null when solid
    int get_pixel(int x, int y);

    // Bytes an image of the box needs in the current mode.
    uint32_t image_size(int x1, int y1, int x2, int y2) const;
    // False (nothing written) when the buffer is too small.
    bool get_image(int x1, int y1, int x2, int y2, uint8_t* buffer, size_t capacity);
    void put_image(int x, int y, const uint8_t* buffer, size_t length, int action);  // 3, 2, 0, 4

    void remap_palette(int index, uint32_t colour);  // 0x00BBGGRR, 6-bit parts
    void remap_all_palette(const uint32_t colours[16]);

private:
    Machine& m_;
};

}  // namespace vorlane
