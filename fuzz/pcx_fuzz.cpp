// A PCX picture decoded and drawn in every video mode: VGA, EGA and CGA on a VGA card,
// Hercules on its own card. The header's resolution fields (bytes 12-15), which the
// player never reads, give the picture's place, anywhere from -1024 to 1023, and the
// first palette byte (16) the write mode and the text colours.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gfx/draw_state.h"
#include "media/pictures.h"
#include "media/video_modes.h"
#include "support/fuzz_rig.h"

namespace vorlane {
namespace {

class BytesSource final : public PcxSource {
public:
    BytesSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    int read(uint8_t* buffer, int n) override {
        const size_t count = std::min(size_t(n), size_ - at_);
        std::memcpy(buffer, data_ + at_, count);
        at_ += count;
        return int(count);
    }

private:
    const uint8_t* data_;
    size_t size_, at_ = 0;
};

int place(const uint8_t* data, size_t size, size_t at) {
    if (size < at + 2) return 0;
    return ((data[at] | data[at + 1] << 8) & 2047) - 1024;
}

void draw_in_modes(FuzzRig& rig, const char* const* modes, const uint8_t* data, size_t size) {
    Player& p = rig.player;
    const int x = place(data, size, 12), y = place(data, size, 14);
    const uint8_t style = size > 16 ? data[16] : 0;
    for (const char* const* mode = modes; *mode; ++mode) {
        if (!set_video_mode(p, *mode)) continue;
        set_text_colours(p, style & 15, style >> 4);
        set_write_mode(p, style & 3);
        BytesSource at_origin(data, size);
        draw_picture(p, at_origin, 0, 0);
        BytesSource at_place(data, size);
        draw_picture(p, at_place, x, y);
    }
}

}  // namespace
}  // namespace vorlane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorlane;
    // Two players for every input, on a VGA and on a Hercules card (machines take
    // longer to make than pictures to draw); each mode switch starts a clean screen.
    static FuzzRig* vga = lasting_rig("VGA");
    static FuzzRig* hercules = [] {
        FuzzRig* r = new FuzzRig(fuzz_config(AdapterKind::Hercules),
                                 "Microsoft Mouse\nStandard Memory\nHercules Mode\nNo Extension\n");
        r->setup("HGC");
        return r;
    }();
    static const char* const kVgaModes[] = {"VGA", "EGA", "CGA", nullptr};
    static const char* const kHerculesModes[] = {"HGC", nullptr};
    draw_in_modes(*vga, kVgaModes, data, size);
    draw_in_modes(*hercules, kHerculesModes, data, size);
    return 0;
}
