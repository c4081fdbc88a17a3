#pragma once
// The graphics library the player draws through, written for the emulated adapters.
// Coordinates are screen pixels, colours pixel values.
#include <cstdint>

namespace vorlane {

class Machine;

class Gfx {
public:
    explicit Gfx(Machine& m);
    // gfx_* operations go here (gfx_set_video_mode, gfx_line_to, ...).

private:
    Machine& m_;
};

}  // namespace vorlane
