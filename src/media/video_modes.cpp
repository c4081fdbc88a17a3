/*
 * TXT is the one mode accepted and reported here. The rest programs the VGA sequencer and graphics
 * controller; gc_after_copy has to follow gc_plane_access, as the registers keep their values.
 */
#include "media/video_modes.h"

#include "shell/player.h"

namespace vorlane {

int set_video_mode(Player&, std::string_view name) {
    return name == "TXT" ? 1 : 0;
}
std::string detect_adapter(Player&) {
    return "???";
}
const char* current_mode_name(const Player&) {
    return "TXT";
}
void leave_graphics(Player&) {}

}  // namespace vorlane

namespace vorlane {

namespace {
void sequencer(Player& p, uint8_t index, uint8_t value) {
    // Low byte to the index port, high byte to the data port: index 2, value 0x0F goes out as
    // 0x0F02.
    p.m.out16(0x3C4, uint16_t(index | value << 8));
}
void graphics(Player& p, uint8_t index, uint8_t value) {
    p.m.out16(0x3CE, uint16_t(index | value << 8));
}
}  // namespace

void gc_plane_access(Player& p, int plane, int single) {
    // Plane 2 alone gives mask 0x04.
    const uint8_t planes = single ? uint8_t(1 << (plane & 3)) : uint8_t(0x0F);
    sequencer(p, 2, planes);               // map mask
    graphics(p, 2, planes);                // colour compare
    graphics(p, 7, planes);                // colour don't care
    graphics(p, 5, single ? 0x08 : 0x09);  // read mode 1, write mode 0 or 1
}

void gc_after_copy(Player& p) {
    sequencer(p, 2, 0x0F);
    graphics(p, 2, 0);
    graphics(p, 5, 0);
    graphics(p, 7, 0x0F);
}

}  // namespace vorlane
