#include "platform/gfx.h"

#include "platform/machine.h"

namespace vorlane {

Gfx::Gfx(Machine& m) : m_(m) {}

}  // namespace vorlane

namespace vorlane {

// Placeholders until the library lands.
void Gfx::clear_screen(int) {}
void Gfx::text_position(int, int) {}
void Gfx::out_text(std::string_view) {}

}  // namespace vorlane
