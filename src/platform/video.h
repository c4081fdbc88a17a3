#pragma once
// The display hardware: adapter kind, EGA/VGA planes with sequencer, graphics
// controller and latches, CGA and Hercules memory, text mode, the 16-entry palette.
//
// Memory as the adapters lay it out:
// - EGA/VGA graphics: four 64 KB planes behind A000:0000, 80 bytes per scan line,
//   reached through the sequencer (0x3C4/0x3C5) and graphics controller (0x3CE/0x3CF).
// - CGA 640x200: B800:0000, even scan lines from offset 0, odd ones from 0x2000.
// - Hercules 720x348: B000:0000 (page 0, shown) and B800:0000 (page 1), each in four
//   banks of 0x2000 bytes (scan line y in bank y mod 4), 90 bytes per scan line.
// - Text mode: 80x25 character and attribute pairs at B800:0000 (B000:0000 on a
//   Hercules card), rendered 720x400 with 9-pixel cells of an 8x16 font.
#include <array>
#include <cstdint>
#include <vector>

namespace vorlane {

class Machine;
enum class AdapterKind;

enum class ScreenMode : uint8_t { Text, Cga, Ega, Vga, Hercules };

// Geometry of one screen mode.
struct ScreenShape {
    int width = 0;
    int height = 0;
    int planes = 0;          // 4 in 16-colour modes, 1 in two-colour modes
    int bytes_per_line = 0;  // per plane
};
ScreenShape screen_shape(ScreenMode mode);

// The screen as a palette picture, as a 4-bit palette PNG holds it: rows of
// width / 2 bytes, two pixels a byte (the left one in the high nibble), indexing
// `colours` entries of 8-bit RGB.
struct IndexedFrame {
    int width = 0;
    int height = 0;
    int colours = 0;
    std::vector<uint8_t> pixels;
    std::array<uint8_t, 48> palette{};
    int row_bytes() const { return width / 2; }
};

class Video {
public:
    // Graphics controller register numbers.
    enum Gc : uint8_t {
        kSetReset = 0,
        kEnableSetReset = 1,
        kColourCompare = 2,
        kDataRotate = 3,
        kReadMap = 4,
        kMode = 5,
        kMisc = 6,
        kColourDontCare = 7,
        kBitMask = 8,
    };
    static constexpr uint8_t kSeqMapMask = 2;
    static constexpr uint32_t kPlaneSize = 0x10000;
    // Text mode: the character grid and the cell each character is rendered in.
    static constexpr int kTextColumns = 80;
    static constexpr int kTextRows = 25;
    static constexpr int kCellWidth = 9;
    static constexpr int kCellHeight = 16;

    explicit Video(Machine& m);

    // CPU access to A000-BFFF (address is linear).
    uint8_t cpu_read(uint32_t address);
    void cpu_write(uint32_t address, uint8_t value);
    void port_write(uint16_t port, uint8_t value);
    uint8_t port_read(uint16_t port);

    // The current screen as RGB for the host: width, height, 3 bytes per pixel.
    void render_rgb(std::vector<uint8_t>& out, int& width, int& height);
    // The same picture as palette indices, straight from video memory.
    void render_indexed(IndexedFrame& out);
    // Bumped on every change of what render_rgb would show.
    uint64_t generation() const { return generation_; }

    // What the adapter can do. Text mode is always possible.
    AdapterKind adapter() const;
    bool supports(ScreenMode mode) const;
    // Switches the hardware: clears video memory, puts the registers in their power-on
    // state and loads the standard palette. False (nothing changed) when the adapter
    // cannot show the mode.
    bool set_mode(ScreenMode mode);
    ScreenMode mode() const { return mode_; }
    const ScreenShape& shape() const { return shape_; }

    // 6-bit components, 0x00BBGGRR.
    void set_palette(int index, uint32_t colour);
    uint32_t palette(int index) const { return palette_[index & 15]; }

    // 256 glyphs of 16 rows, bit 7 leftmost; null blanks the text-mode font.
    void set_text_font(const uint8_t* bytes4096);
    const uint8_t* text_font() const { return font_.data(); }
    // Linear address of the text screen.
    uint32_t text_base() const;

    // Direct access for the graphics library, which draws as a library of its kind
    // would with the registers programmed and restored around each operation.
    uint8_t* plane(int index) { return planes_[index & 3].data(); }
    uint8_t* mono_memory() { return mono_.data(); }  // B000:0000-BFFF:000F
    // Start of scan line y of a plane (two-colour modes: plane 0) in the current mode.
    uint8_t* scan_line(int plane, int y);
    void touch() { ++generation_; }

    // Register state, for checks and for the screen store's diagnostics.
    uint8_t gc(int index) const { return gc_[index % gc_.size()]; }
    uint8_t seq(int index) const { return seq_[index % seq_.size()]; }
    uint8_t latch(int plane) const { return latch_[plane & 3]; }

private:
    uint8_t planar_read(uint32_t offset);
    void planar_write(uint32_t offset, uint8_t value);
    void reset_registers();
    void render_planar(IndexedFrame& out);
    void render_mono(IndexedFrame& out);
    void render_text(IndexedFrame& out);

    Machine& m_;
    uint64_t generation_ = 0;
    ScreenMode mode_ = ScreenMode::Text;
    ScreenShape shape_ = screen_shape(ScreenMode::Text);  // of mode_, asked per pixel
    std::array<std::vector<uint8_t>, 4> planes_;
    std::vector<uint8_t> mono_;
    std::array<uint8_t, 4> latch_{};
    std::array<uint8_t, 9> gc_{};
    std::array<uint8_t, 5> seq_{};
    uint8_t gc_index_ = 0;
    uint8_t seq_index_ = 0;
    std::array<uint32_t, 16> palette_{};
    std::array<uint8_t, 4096> font_{};
};

// Inline: the graphics library asks for every row it draws.
inline uint8_t* Video::scan_line(int plane, int y) {
    switch (mode_) {
        case ScreenMode::Vga:
        case ScreenMode::Ega:
            return planes_[plane & 3].data() + y * 80;
        case ScreenMode::Cga:
            return mono_.data() + 0x8000 + (y & 1) * 0x2000 + (y >> 1) * 80;
        case ScreenMode::Hercules:
            return mono_.data() + (y & 3) * 0x2000 + (y >> 2) * 90;
        case ScreenMode::Text:
            break;
    }
    return nullptr;
}

// The standard 16-colour palette the BIOS loads with every mode (0x00BBGGRR, 6 bits).
extern const std::array<uint32_t, 16> kStandardPalette;
// 6-bit colour component to 8 bits, rounded.
inline uint8_t rgb8(uint32_t v6) {
    return uint8_t((v6 * 255 + 31) / 63);
}

}  // namespace vorlane
