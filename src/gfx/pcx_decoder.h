#pragma once
// The PCX picture format as the player reads it: the header fields it uses, the
// picture's geometry, the file read through a 4,096-byte buffer (bytes past the end
// read as 0xFF) and run-length decoding whose pending run carries over between calls.
//
// Header (128 bytes, little-endian): manufacturer at 0 (10), bits per pixel at 3 (only
// told, never used), xmin, ymin, xmax, ymax at 4, 6, 8, 10, the number of planes at 65,
// bytes per line (of one plane) at 66. Each
// scan line holds its planes one after another, plane 0 first, which is also the row
// layout of the graphics library's images when the width fits the line.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlane {

constexpr size_t kPcxHeaderBytes = 128;
constexpr size_t kPcxReadBuffer = 4096;
constexpr uint8_t kPcxManufacturer = 10;
constexpr size_t kPcxChunkBytes = 16380;  // image bytes per chunk, after the image header

struct PcxHeader {
    uint8_t manufacturer = 0;
    uint8_t bits_per_pixel = 0;
    uint16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    uint8_t planes = 0;
    uint16_t bytes_per_line = 0;
};
PcxHeader parse_pcx_header(const uint8_t* bytes);  // kPcxHeaderBytes bytes

struct PcxGeometry {
    int width = 0;   // pixels, within 8 * bytes_per_line - 7 .. 8 * bytes_per_line
    int height = 0;  // 0 or less: nothing to draw
    int planes = 0;
    int bytes_per_line = 0;
    int rows_per_chunk = 0;  // all rows when they fit one chunk, else 1
};

// False when the picture is refused: not a PCX file, a plane count other than 1 or 4
// (4 only on 16-colour displays), no bytes per line, or larger than the screen.
bool pcx_geometry(const PcxHeader& h, bool sixteen_colours, int screen_width, int screen_height,
                  PcxGeometry& out);

// Why the picture does not show as its file means it, in words for the trace, the run
// report and vorlane-check; empty when it does. Pictures of one bit a pixel show, in
// one plane (2 colours) or four (16 colours, EGA and VGA only), no larger than the
// screen; the rest are refused, or (one plane of more bits) drawn as a bit pattern.
std::string pcx_not_shown(const PcxHeader& h, bool sixteen_colours, int screen_width,
                          int screen_height);

// Where the file's bytes come from.
class PcxSource {
public:
    virtual ~PcxSource() = default;
    // Up to n bytes into buffer; how many were read, 0 at the end (or on an error).
    virtual int read(uint8_t* buffer, int n) = 0;
};

// The file through the read buffer; every byte past its end is 0xFF.
class PcxInput {
public:
    explicit PcxInput(PcxSource& source) : source_(source) {}
    uint8_t next() {
        if (at_ == filled_ && !refill()) return 0xFF;
        return buffer_[at_++];
    }

private:
    bool refill();

    PcxSource& source_;
    bool ended_ = false;
    size_t at_ = 0, filled_ = 0;
    uint8_t buffer_[kPcxReadBuffer];
};

// A byte d above 0xC0 repeats the next byte (d AND 0x3F) times; any other byte, 0xC0
// included, stands for itself. A run may go on across lines and chunks.
class PcxRunLength {
public:
    void decode(PcxInput& in, uint8_t* out, size_t n);

private:
    uint8_t count_ = 0;  // repeats still owed
    uint8_t value_ = 0;
};

}  // namespace vorlane
