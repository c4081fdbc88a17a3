/*
 * Draws an image with a put action picked from the player's write mode. The library's own write
 * mode is read at each call but decides only in modes the switch does not list.
 */
#include "gfx/put_image_by_mode.h"

#include "platform/gfx.h"
#include "player/player.h"

namespace vorlane {

PutAction image_action(WriteMode write_mode, int library_write_mode) {
    switch (write_mode) {
        case WriteMode::Opaque:
        case WriteMode::Transparent:
            return PutAction::Replace;
        case WriteMode::Xor:
            return PutAction::Xor;
        default:
            return library_write_mode == Gfx::kXor ? PutAction::Xor : PutAction::Replace;
    }
}

void put_image_by_mode(Player& p, int x, int y, const uint8_t* image, size_t size) {
    Gfx& gfx = p.m.gfx;
    gfx.put_image(x, y, image, size, image_action(p.draw.write_mode, gfx.write_mode()));
}

}  // namespace vorlane
