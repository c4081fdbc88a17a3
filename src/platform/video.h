#pragma once
// The display hardware: adapter kind, EGA/VGA planes with sequencer, graphics
// controller and latches, CGA and Hercules memory, text mode, the 16-entry palette.
#include <cstdint>
#include <vector>

namespace vorlane {

class Machine;

class Video {
public:
    explicit Video(Machine& m);

    // CPU access to A000-BFFF (address is linear).
    uint8_t cpu_read(uint32_t address);
    void cpu_write(uint32_t address, uint8_t value);
    void port_write(uint16_t port, uint8_t value);
    uint8_t port_read(uint16_t port);

    // The current screen as RGB for the host: width, height, 3 bytes per pixel.
    void render_rgb(std::vector<uint8_t>& out, int& width, int& height);
    // Bumped on every change of what render_rgb would show.
    uint64_t generation() const { return generation_; }

private:
    Machine& m_;
    uint64_t generation_ = 0;
};

}  // namespace vorlane
