#pragma once
// Morphing of polylines: a 'Z' line that asks for steps and finds an earlier 'Z' line
// of the same length on its page grows out of that line's figure, step by step.
#include <cstdint>
#include <optional>

#include "player/interp_state.h"

namespace vorlane {

struct Player;

// The morph arrays (x offsets from byte 0, y offsets from byte 8192 of the scratch
// buffer) hold this many points; longer lines are drawn without morphing.
constexpr int kMorphMaxPoints = 4096;

// Walks back through the page: the first 'Z' line with as many characters as `line`;
// none once a page header (or the start of the text) is reached.
std::optional<Pos> find_morph_partner(Player& p, Pos line);

// The step animation from the partner's figure (a) to the line's (b), backwards in
// erase mode. False (nothing drawn) when the points do not fit the morph arrays.
bool morph_polyline(Player& p, Pos a, Pos b);

}  // namespace vorlane
