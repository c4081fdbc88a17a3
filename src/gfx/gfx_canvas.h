/*
 * Lets the ellipse engine draw with the graphics library by passing each canvas call straight to
 * the Gfx it was given.
 */
#pragma once
// The ellipse engine drawing through the graphics library.
#include "gfx/ellipse_engine.h"
#include "platform/gfx.h"

namespace vorlane {

class GfxCanvas final : public EngineCanvas {
public:
    explicit GfxCanvas(Gfx& g) : g_(g) {}
    uint16_t get_line_style() override { return g_.get_line_style(); }
    void set_line_style(uint16_t mask) override { g_.set_line_style(mask); }
    const uint8_t* get_fill_mask() override { return g_.get_fill_mask(); }
    void move_to(int x, int y) override { g_.move_to(x, y); }
    void line_to(int x, int y) override { g_.line_to(x, y); }

private:
    // Held by reference, so the Gfx must outlive this canvas.
    Gfx& g_;
};

}  // namespace vorlane
