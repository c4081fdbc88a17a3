/*
 * Emulates the memory and registers of the display adapters. CPU accesses to A0000-BFFFF are
 * routed by address, mode and adapter: the lower 64 KB goes through the latches and plane logic,
 * the upper 64 KB straight to a flat byte array. A port pair first selects a register by index,
 * then stores its value, which later planar accesses obey. set_mode() brings memory, registers and
 * palette back to a known state together. Changes to the visible state call touch(), so a caller
 * can compare generation() to see whether to draw again.
 */
#include "platform/video.h"

#include <algorithm>
#include <cstring>

#include "platform/machine.h"

namespace vorlane {

namespace {

constexpr uint32_t rgb6(uint32_t r, uint32_t g, uint32_t b) {
    // Red sits in the low byte: rgb6(42, 21, 0), the brown of palette entry 6, is 0x00152A.
    return r | g << 8 | b << 16;
}

constexpr uint32_t kPlanarStart = 0xA0000;
constexpr uint32_t kMonoStart = 0xB0000;
constexpr uint32_t kColourTextStart = 0xB8000;
constexpr uint32_t kVideoEnd = 0xC0000;

// Which modes each adapter can show (bit per ScreenMode).
constexpr uint8_t bit(ScreenMode m) {
    return uint8_t(1u << unsigned(m));
}
// A Hercules card gives 0x11 (Text is bit 0, Hercules bit 4), so supports(ScreenMode::Ega), which
// tests bit 2, is false. An unlisted kind still gets text.
uint8_t supported_modes(AdapterKind kind) {
    switch (kind) {
        case AdapterKind::Vga:
            return bit(ScreenMode::Text) | bit(ScreenMode::Vga) | bit(ScreenMode::Ega) |
                   bit(ScreenMode::Cga);
        case AdapterKind::Ega:
            return bit(ScreenMode::Text) | bit(ScreenMode::Ega) | bit(ScreenMode::Cga);
        case AdapterKind::Cga:
            return bit(ScreenMode::Text) | bit(ScreenMode::Cga);
        case AdapterKind::Hercules:
            return bit(ScreenMode::Text) | bit(ScreenMode::Hercules);
        case AdapterKind::None:
            break;
    }
    return bit(ScreenMode::Text);
}

uint8_t rotate_right(uint8_t v, int count) {
    count &= 7;
    return count ? uint8_t(v >> count | v << (8 - count)) : v;
}

uint8_t apply_function(uint8_t source, uint8_t latch, int function) {
    switch (function) {
        case 1:
            return uint8_t(source & latch);
        case 2:
            return uint8_t(source | latch);
        case 3:
            return uint8_t(source ^ latch);
        default:
            return source;
    }
}

}  // namespace

const std::array<uint32_t, 16> kStandardPalette = {
    rgb6(0, 0, 0),    rgb6(0, 0, 42),   rgb6(0, 42, 0),   rgb6(0, 42, 42),
    rgb6(42, 0, 0),   rgb6(42, 0, 42),  rgb6(42, 21, 0),  rgb6(42, 42, 42),
    rgb6(21, 21, 21), rgb6(21, 21, 63), rgb6(21, 63, 21), rgb6(21, 63, 63),
    rgb6(63, 21, 21), rgb6(63, 21, 63), rgb6(63, 63, 21), rgb6(63, 63, 63),
};

ScreenShape screen_shape(ScreenMode mode) {
    switch (mode) {
        case ScreenMode::Vga:
            return {640, 480, 4, 80};
        case ScreenMode::Ega:
            return {640, 350, 4, 80};
        case ScreenMode::Cga:
            return {640, 200, 1, 80};
        case ScreenMode::Hercules:
            return {720, 348, 1, 90};
        case ScreenMode::Text:
            break;
    }
    // 80 * 9 by 25 * 16 is 720 by 400 pixels. Planes and bytes per line are 0 because text has no
    // pixel rows in memory; scan_line() returns null for it.
    return {Video::kTextColumns * Video::kCellWidth, Video::kTextRows * Video::kCellHeight, 0, 0};
}

Video::Video(Machine& m) : m_(m), mono_(0x10000) {
    for (auto& p : planes_) p.assign(kPlaneSize, 0);
    reset_registers();
    palette_ = kStandardPalette;
    for (uint32_t i = kColourTextStart - kMonoStart; i < mono_.size(); i += 2) {
        mono_[i] = ' ';
        mono_[i + 1] = 0x07;
    }
}

AdapterKind Video::adapter() const {
    return m_.config.adapter;
}

bool Video::supports(ScreenMode mode) const {
    return supported_modes(adapter()) & bit(mode);
}

uint32_t Video::text_base() const {
    return adapter() == AdapterKind::Hercules ? kMonoStart : kColourTextStart;
}

// With these values a CPU write stores its byte unchanged in all four planes and a read returns
// plane 0: read and write mode 0, no rotation, full bit mask and full map mask.
void Video::reset_registers() {
    gc_.fill(0);
    gc_[kColourDontCare] = 0x0F;
    gc_[kBitMask] = 0xFF;
    seq_.fill(0);
    seq_[kSeqMapMask] = 0x0F;
    gc_index_ = seq_index_ = 0;
    latch_.fill(0);
}

bool Video::set_mode(ScreenMode mode) {
    if (!supports(mode)) return false;
    mode_ = mode;
    shape_ = screen_shape(mode);
    for (auto& p : planes_) std::memset(p.data(), 0, p.size());
    std::memset(mono_.data(), 0, mono_.size());
    if (mode == ScreenMode::Text) {
        // Offset 0 on a Hercules card, 0x8000 on the others. The blanks need attribute 0x07, since
        // the zeroes from the clearing above would show later characters black on black.
        uint32_t base = text_base() - kMonoStart;
        for (uint32_t i = 0; i < kTextColumns * kTextRows * 2; i += 2) {
            mono_[base + i] = ' ';
            mono_[base + i + 1] = 0x07;
        }
    }
    reset_registers();
    palette_ = kStandardPalette;
    touch();
    return true;
}

void Video::set_palette(int index, uint32_t colour) {
    // Index 17 lands on entry 1, and stray high bits are cut so that each component stays within 0
    // to 63.
    palette_[index & 15] = colour & 0x3F3F3F;
    touch();
}

void Video::set_text_font(const uint8_t* bytes4096) {
    if (bytes4096)
        std::memcpy(font_.data(), bytes4096, font_.size());
    else
        font_.fill(0);
    touch();
}

// --- CPU access -------------------------------------------------------------

uint8_t Video::cpu_read(uint32_t address) {
    if (address >= kPlanarStart && address < kMonoStart) {
        if (mode_ == ScreenMode::Ega || mode_ == ScreenMode::Vga)
            return planar_read(address - kPlanarStart);
        return 0xFF;  // nothing decodes this range
    }
    if (address >= kMonoStart && address < kVideoEnd) {
        uint32_t offset = address - kMonoStart;
        if (adapter() == AdapterKind::Hercules) return mono_[offset];
        if (address < kColourTextStart) return 0xFF;
        if (adapter() == AdapterKind::Cga) offset = 0x8000 + (offset & 0x3FFF);  // 16 KB, mirrored
        return mono_[offset];
    }
    return 0xFF;
}

void Video::cpu_write(uint32_t address, uint8_t value) {
    if (address >= kPlanarStart && address < kMonoStart) {
        if (mode_ == ScreenMode::Ega || mode_ == ScreenMode::Vga) {
            planar_write(address - kPlanarStart, value);
            touch();
        }
        return;
    }
    if (address >= kMonoStart && address < kVideoEnd) {
        uint32_t offset = address - kMonoStart;
        if (adapter() != AdapterKind::Hercules) {
            if (address < kColourTextStart) return;
            // The same mirroring as in cpu_read(): BC000 has offset 0xC000, which folds back to
            // 0x8000, the first byte of the CGA memory.
            if (adapter() == AdapterKind::Cga) offset = 0x8000 + (offset & 0x3FFF);
        }
        mono_[offset] = value;
        touch();
    }
}

// Read modes: 0 returns the plane the read map selects; 1 returns a 1 for every pixel
// whose four plane bits match the colour compare register where colour don't care has
// a 1. Every read loads the four latches.
uint8_t Video::planar_read(uint32_t offset) {
    // The latches are loaded whatever the read mode, as a following planar_write() takes its old
    // pixels from them.
    for (int p = 0; p < 4; ++p) latch_[p] = planes_[p][offset];
    if (gc_[kMode] & 0x08) {
        // Collects a 1 for each pixel that misses in some compared plane. For colour 5, planes 0
        // and 2 are checked against 0xFF, planes 1 and 3 against 0x00. With no plane compared it
        // stays 0 and the read gives 0xFF.
        uint8_t differ = 0;
        for (int p = 0; p < 4; ++p) {
            if (!(gc_[kColourDontCare] >> p & 1)) continue;
            uint8_t expect = (gc_[kColourCompare] >> p & 1) ? 0xFF : 0x00;
            differ |= uint8_t(latch_[p] ^ expect);
        }
        return uint8_t(~differ);
    }
    return latch_[gc_[kReadMap] & 3];
}

// Write modes: 0 rotated CPU byte or set/reset per plane, 1 the latches, 2 the CPU
// byte's low bits as colour, 3 (VGA) set/reset through the rotated CPU byte as bit
// mask. Modes 0, 2 and 3 combine with the latches by the function select and keep
// latch bits where the bit mask has a 0. The map mask picks the planes written.
void Video::planar_write(uint32_t offset, uint8_t value) {
    const int write_mode = gc_[kMode] & 3;
    const int function = gc_[kDataRotate] >> 3 & 3;
    const uint8_t rotated = rotate_right(value, gc_[kDataRotate] & 7);
    uint8_t bit_mask = gc_[kBitMask];
    if (write_mode == 3) bit_mask &= rotated;
    for (int p = 0; p < 4; ++p) {
        if (!(seq_[kSeqMapMask] >> p & 1)) continue;
        uint8_t out;
        if (write_mode == 1) {
            // Copies eight pixels at once, bypassing rotation, function and bit mask: reading the
            // source address and then writing the target moves them in the planes the map mask
            // allows.
            out = latch_[p];
        } else {
            uint8_t source;
            // In mode 2 the value 4 makes plane 2 all ones and the others zero, whatever the
            // set/reset registers hold.
            if (write_mode == 2)
                source = (value >> p & 1) ? 0xFF : 0x00;
            else if (write_mode == 3 || (gc_[kEnableSetReset] >> p & 1))
                source = (gc_[kSetReset] >> p & 1) ? 0xFF : 0x00;
            else
                source = rotated;
            uint8_t combined = apply_function(source, latch_[p], function);
            // Latch 0xF0, combined 0x0F and mask 0x81 give 0x01 | 0x70 = 0x71. The latches hold
            // the last planar byte read, so code that changes single pixels must read the same
            // offset first, or the masked-out pixels are overwritten with those of another
            // address.
            out = uint8_t((combined & bit_mask) | (latch_[p] & ~bit_mask));
        }
        planes_[p][offset] = out;
    }
}

void Video::port_write(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x3C4:
            seq_index_ = value;
            break;
        case 0x3C5:
            // The index is kept as written and checked here, so one past the last sequencer
            // register drops the value, and port_read() answers 0xFF for it. No touch() is needed,
            // because the renderers don't consult these registers.
            if (seq_index_ < seq_.size()) seq_[seq_index_] = value;
            break;
        case 0x3CE:
            gc_index_ = value;
            break;
        case 0x3CF:
            if (gc_index_ < gc_.size()) gc_[gc_index_] = value;
            break;
        default:
            break;
    }
}

uint8_t Video::port_read(uint16_t port) {
    switch (port) {
        case 0x3C4:
            return seq_index_;
        case 0x3C5:
            return seq_index_ < seq_.size() ? seq_[seq_index_] : 0xFF;
        case 0x3CE:
            return gc_index_;
        case 0x3CF:
            return gc_index_ < gc_.size() ? gc_[gc_index_] : 0xFF;
        default:
            return 0xFF;
    }
}

}  // namespace vorlane
