#pragma once
// The pieces of moving screen areas: the uniform margin that decides how a step is
// drawn, and the images prepared for the steps (plain background, contents shifted
// cyclically). Images are in the graphics library's layout (see platform/gfx.h).
#include <cstddef>
#include <cstdint>

namespace vorlane {

struct Player;

// Bytes of an image of w x h pixels with `planes` planes.
uint32_t image_bytes(int planes, uint32_t w, uint32_t h);

// How many rings of the rectangle, from the outside in, hold only pixels of logical
// colour c; 0 when the whole rectangle has colour c.
int uniform_margin(Player& p, int x1, int y1, int x2, int y2, int c);

// Every pixel of the image (its header already set) gets the pixel value `value`.
// Nothing happens when the image the header describes is longer than `capacity`.
void solid_image(int planes, int value, uint8_t* image, size_t capacity);

// Shifts the pixels by (dx, dy) in place, cyclically: what leaves one edge comes back
// at the opposite one. Nothing happens when the image is longer than `capacity`.
void rotate_image(int planes, int dx, int dy, uint8_t* image, size_t capacity);

}  // namespace vorlane
