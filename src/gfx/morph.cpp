#include "gfx/morph.h"

#include "devices/waiting.h"
#include "gfx/draw_fields.h"
#include "gfx/polylines.h"
#include "gfx/primitives.h"
#include "player/buffers.h"
#include "player/draw_state.h"
#include "player/player.h"

namespace vorlane {
namespace {

constexpr uint32_t kMorphY = 8192;  // the y array's place in the scratch buffer

// The morph arrays: signed 16-bit values, little-endian, in the scratch buffer.
class MorphArrays {
public:
    explicit MorphArrays(uint8_t* scratch) : s_(scratch) {}
    void set(int k, int dx, int dy) {
        put(uint32_t(2 * k), dx);
        put(kMorphY + uint32_t(2 * k), dy);
    }
    int dx(int k) const { return get(uint32_t(2 * k)); }
    int dy(int k) const { return get(kMorphY + uint32_t(2 * k)); }

private:
    void put(uint32_t at, int v) {
        s_[at] = uint8_t(v);
        s_[at + 1] = uint8_t(v >> 8);
    }
    int get(uint32_t at) const { return int16_t(s_[at] | s_[at + 1] << 8); }
    uint8_t* s_;
};

struct Figure {
    Pos line;
    int colour;    // the drawing colour of this end of the morph
    int recorded;  // its erasing colour
};

}  // namespace

std::optional<Pos> find_morph_partner(Player& p, Pos line) {
    const CourseText& t = p.course;
    const uint32_t chars = t.line_length(line);
    Pos q = line;
    while (q > 0) {
        q = t.prev_line(q);
        if (t.at(q) == 'Z' && t.line_length(q) == chars) return q;
        if (t.leading_number(q) != 0) break;
    }
    return std::nullopt;
}

bool morph_polyline(Player& p, Pos a, Pos b) {
    CourseText& t = p.course;
    uint8_t* scratch = scratch_buffer(p);
    const int points = polyline_point_count(t, a);
    const int steps = read(t, b, fields::polyline::steps);
    if (!scratch || points > kMorphMaxPoints || steps == 0) return false;

    // How far every point travels over the whole morph.
    MorphArrays arrays(scratch);
    const Point origin_a = read(t, a, fields::draw::at);
    const Point origin_b = read(t, b, fields::draw::at);
    const int shift_x = origin_b.x - origin_a.x, shift_y = origin_b.y - origin_a.y;
    for (int k = 0; k < points; ++k) {
        const Point pa = polyline_point(t, a, k), pb = polyline_point(t, b, k);
        arrays.set(k, pb.x - pa.x + shift_x, pb.y - pa.y + shift_y);
    }

    const bool erase = p.interp.erase_mode != 0;
    Figure fa{a, read(t, a, fields::draw::colour), read(t, a, fields::draw::under)};
    if (apply_mode_field(p, a) == WriteMode::Xor) fa.recorded = fa.colour;
    const int trail = read(t, b, fields::polyline::trail);
    // The line takes over what lay under the partner, so that erasing it later restores
    // the page as it was before either figure.
    if (!erase && t.line_length(b) > fields::draw::under.offset) {
        write(t, b, fields::draw::under, fa.recorded & 15);
    }
    Figure fb{b, read(t, b, fields::draw::colour), read(t, b, fields::draw::under)};
    if (apply_mode_field(p, b) == WriteMode::Xor) fb.recorded = fb.colour;

    auto at = [&](int k, int s) {
        const Point pa = polyline_point(t, a, k);
        const int x = origin_a.x + pa.x + int32_t(arrays.dx(k)) * s / steps;
        const int y = origin_a.y + pa.y + int32_t(arrays.dy(k)) * s / steps;
        return Point{int16_t(x), int16_t(y)};
    };
    // Segment k of the figure at parameter s: parameters above 0 draw with the line's
    // pen-up points and fields, the rest with the partner's.
    auto segment = [&](int k, int s, bool drawing) {
        const Figure& f = s > 0 ? fb : fa;
        if (polyline_pen_up(t, f.line, k)) return;
        set_draw_colour(p, drawing ? f.colour : f.recorded);
        apply_line_and_mode_fields(p, f.line);
        const Point from = at(k - 1, s), to = at(k, s);
        pen_move(p, from.x, from.y);
        pen_line(p, to.x, to.y);
    };

    for (int i = 0; i < steps + trail; ++i) {
        pace(p, p.interp.pace_delay);
        const int leading = erase ? steps - i - 1 : i + 1;
        const int trailing = erase ? steps - i + trail : i - trail;
        for (int k = 1; k < points; ++k) {
            if (i >= trail) segment(k, trailing, false);
            if (i < steps) segment(k, leading, true);
        }
    }
    return true;
}

}  // namespace vorlane
