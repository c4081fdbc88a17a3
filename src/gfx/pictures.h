#pragma once
// Pictures: PCX files drawn on the page, one chunk of rows at a time through the
// scratch buffer, so that no picture needs more than 16 KB of memory.
#include <string>

#include "gfx/pcx_decoder.h"

namespace vorlane {

struct Player;

// Decodes the picture from `source` and draws it with its top-left corner at (x, y):
// one-plane pictures as one-bit images in the text colours and the write mode,
// four-plane ones with put_image_by_mode. False (nothing drawn) when the header is
// refused or there is no scratch buffer. `not_shown`, when given, receives why the
// picture does not show as its file means it (pcx_not_shown), or nothing.
bool draw_picture(Player& p, PcxSource& source, int x, int y, std::string* not_shown = nullptr);

}  // namespace vorlane
