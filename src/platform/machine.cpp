#include "platform/machine.h"

namespace vorlane {

Machine::Machine(const MachineConfig& cfg, Host& h)
    : config(cfg),
      host(h),
      clock(*this),
      video(*this),
      memory(*this),
      heap(*this),
      dos(*this),
      bios(*this),
      vectors(*this),
      mouse(*this),
      ems(*this),
      speaker(*this),
      gfx(*this) {
    power_on();
}

void Machine::power_on() {
    // The pieces exist now; fill what the BIOS and DOS set up before a program runs.
    vectors.power_on();
    // 80x25 text: colour, or monochrome on a Hercules card.
    bios.set_video_mode_byte(config.adapter == AdapterKind::Hercules ? 7 : 3);
    dos.power_on();
}

namespace {
bool speaker_port(uint16_t port) {
    return port == 0x42 || port == 0x43 || port == 0x61;
}
}  // namespace

void Machine::out8(uint16_t port, uint8_t value) {
    if (speaker_port(port))
        speaker.port_write(port, value);
    else
        video.port_write(port, value);
}

void Machine::out16(uint16_t port, uint16_t value) {
    out8(port, uint8_t(value));
    out8(uint16_t(port + 1), uint8_t(value >> 8));
}

uint8_t Machine::in8(uint16_t port) {
    return speaker_port(port) ? speaker.port_read(port) : video.port_read(port);
}

}  // namespace vorlane
