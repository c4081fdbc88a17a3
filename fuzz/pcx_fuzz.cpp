// A PCX picture decoded and drawn in one of the video modes: VGA, EGA and CGA on a VGA
// card, Hercules on its own card. The header's resolution fields (bytes 12-15), which
// the player never reads, choose: the top bits of byte 13 the mode, the top bit of
// byte 15 whether the picture goes to the origin or to the place the low eleven bits
// of each field give, anywhere from -1024 to 1023. The first palette byte (16) gives
// the write mode and the text colours. One mode an input keeps each run short; the
// mutations reach every mode anyway.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "devices/video_modes.h"
#include "gfx/pictures.h"
#include "player/draw_state.h"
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

uint8_t byte_at(const uint8_t* data, size_t size, size_t at) {
    return at < size ? data[at] : 0;
}

void draw(FuzzRig& rig, const char* mode, const uint8_t* data, size_t size) {
    Player& p = rig.player;
    if (!set_video_mode(p, mode)) return;
    const uint8_t style = byte_at(data, size, 16);
    set_text_colours(p, style & 15, style >> 4);
    set_write_mode(p, WriteMode(style & 3));
    const bool placed = byte_at(data, size, 15) & 0x80;
    BytesSource source(data, size);
    // Why a picture shows nothing is told from the same untrusted header.
    std::string not_shown;
    draw_picture(p, source, placed ? place(data, size, 12) : 0, placed ? place(data, size, 14) : 0,
                 &not_shown);
}

}  // namespace
}  // namespace vorlane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorlane;
    // Players that last across inputs, on a VGA and on a Hercules card (machines take
    // longer to make than pictures to draw); each mode switch starts a clean screen.
    static FuzzRig* vga = lasting_rig("VGA");
    static FuzzRig* hercules = [] {
        FuzzRig* r = new FuzzRig(fuzz_config(AdapterKind::Hercules),
                                 "Microsoft Mouse\nStandard Memory\nHercules Mode\nNo Extension\n");
        r->setup("HGC");
        return r;
    }();
    struct Choice {
        FuzzRig* rig;
        const char* mode;
    };
    const Choice choices[] = {{vga, "VGA"}, {vga, "EGA"}, {vga, "CGA"}, {hercules, "HGC"}};
    const Choice& choice = choices[byte_at(data, size, 13) >> 6];
    draw(*choice.rig, choice.mode, data, size);
    return 0;
}
