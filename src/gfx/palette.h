#pragma once
// The palette of 16-colour displays as courses change it: the distance rule that
// keeps colour 1 apart from the page background, and the palette command.
#include <cstdint>

#include "player/draw_tables.h"

namespace vorlane {

struct Player;

// A palette colour from its three characters (red, green, blue): on VGA
// character - 32, elsewhere one of the four levels 0, 21, 42, 63.
int palette_component(const Player& p, uint8_t c);
PaletteColour palette_colour(const Player& p, const uint8_t rgb[3]);
// The character that stands for a component value.
uint8_t palette_character(const Player& p, int component);

// Largest difference of the characters' components from course_palette[i].
int palette_distance(const Player& p, int i, const uint8_t rgb[3]);
void set_palette_entry(Player& p, int i, const uint8_t rgb[3]);

}  // namespace vorlane
