#include "gfx/put_image_by_mode.h"

#include "platform/gfx.h"
#include "shell/player.h"

namespace vorlane {

int image_action(int write_mode, int library_write_mode) {
    switch (write_mode) {
        case 1:
        case 2:
            return Gfx::kReplace;
        case 3:
            return Gfx::kXor;
        default:
            return library_write_mode == Gfx::kXor ? Gfx::kXor : Gfx::kReplace;
    }
}

void put_image_by_mode(Player& p, int x, int y, const uint8_t* image, size_t size) {
    Gfx& gfx = p.m.gfx;
    gfx.put_image(x, y, image, size, image_action(p.draw.write_mode, gfx.write_mode()));
}

}  // namespace vorlane
