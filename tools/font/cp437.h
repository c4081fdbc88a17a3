#pragma once
#include <cstdint>

#include "platform/cp437.h"

namespace vorlane::fonttool {

using vorlane::kCp437Glyphs;

// The player draws "ß" (0xE1) with the glyph at 0x9E, so its fonts carry ß in both
// places unless the strict code page is asked for.
constexpr uint8_t kSharpSAlias = 0x9E;

// Code points that may stand in for one a font lacks (0 when there is none).
uint32_t cp437_substitute(uint32_t code_point);

}  // namespace vorlane::fonttool
