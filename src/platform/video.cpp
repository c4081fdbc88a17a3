#include "platform/video.h"

#include "platform/machine.h"

namespace vorlane {

Video::Video(Machine& m) : m_(m) {}
uint8_t Video::cpu_read(uint32_t) { return 0; }
void Video::cpu_write(uint32_t, uint8_t) {}
void Video::port_write(uint16_t, uint8_t) {}
uint8_t Video::port_read(uint16_t) { return 0; }
void Video::render_rgb(std::vector<uint8_t>& out, int& w, int& h) { w = 720; h = 400; out.assign(size_t(w) * h * 3, 0); }

}  // namespace vorlane
