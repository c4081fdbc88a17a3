// 'A' and 'X': a rectangle of the screen taken as an image and moved along a path of
// straight steps. 'A' copies the image to every new position; 'X' moves it with XOR
// images, so that the places it leaves get their background back.
#include <cstdlib>

#include "course/descriptions.h"
#include "course/field_access.h"
#include "devices/waiting.h"
#include "gfx/area_images.h"
#include "gfx/area_ops.h"
#include "gfx/commands.h"
#include "gfx/put_image_by_mode.h"
#include "player/buffers.h"
#include "player/draw_state.h"
#include "player/player.h"

namespace vorlane {
namespace {

namespace area = fields::area;

// Where the images live in the scratch buffer: 'A' draws what it captured at byte 0;
// 'X' captures at 8192 and builds the image it draws at byte 0.
constexpr uint32_t kXorCapture = 8192;

struct Step {
    int count, dx, dy;
};

// Step i of the line; erase mode walks the path backwards with every step negated.
Step step_at(const CourseText& t, Pos line, int i, int n, bool erase) {
    const StepItem s = read_step(t, line, area::steps, erase ? n - 1 - i : i);
    const int dx = s.dx - items::kStepBias, dy = s.dy - items::kStepBias;
    return erase ? Step{s.count, -dx, -dy} : Step{s.count, dx, dy};
}

}  // namespace

Result cmd_area(Player& p, Pos line) {
    const CourseText& t = p.course;
    const bool use_xor = t.at(line) == 'X';
    const bool erase = p.interp.erase_mode != 0;
    set_write_mode(p, use_xor ? WriteMode::Xor : WriteMode::Opaque);

    const Point base = read(t, line, area::at);
    const Point offset = read(t, line, erase ? area::to : area::from);
    const Point size = read(t, line, area::size);
    const int16_t pause = read(t, line, area::pause);
    // Positions are 16-bit, as the steps add up.
    int16_t x = int16_t(base.x + offset.x), y = int16_t(base.y + offset.y);
    const int x2 = x + size.x, y2 = y + size.y;

    // An image too big for its place in the scratch buffer is not taken at all: the
    // command then moves nothing.
    const int planes = two_colour_display(p) ? 1 : 4;
    const uint32_t bytes = image_bytes(planes, uint32_t(size.x) + 1, uint32_t(size.y) + 1);
    const uint32_t room = use_xor ? kXorCapture : kScratchBytes;
    uint8_t* scratch = scratch_buffer(p);
    if (!scratch || bytes > room) return Result::GoOn;

    const int bg = pixel_colour(p, x, y);
    const int margin = use_xor ? uniform_margin(p, x, y, x2, y2, bg) : 0;
    uint8_t* captured = scratch + (use_xor ? kXorCapture : 0);
    uint8_t* drawn = scratch;
    if (!p.m.gfx.get_image(x, y, x2, y2, captured, room)) return Result::GoOn;
    if (use_xor) {
        fill_op_bytes(drawn, 0, kBlockCopy, bytes);
        block_op_bytes(drawn, captured, kBlockCopy, 4);
    }

    const int n = item_count(t, line, area::steps);
    bool big = !use_xor;
    int last_dx = 0, last_dy = 0;
    for (int i = 0; i < n; ++i) {
        const Step s = step_at(t, line, i, n, erase);
        if (use_xor && (s.dx != last_dx || s.dy != last_dy)) {
            const bool was_big = big;
            big = std::abs(s.dx) > margin || std::abs(s.dy) > margin;
            if (!big) {
                // The area shifted within its rectangle, as a change of the screen: one
                // XOR in place is exact, since a margin at least as wide as the step
                // surrounds the contents.
                block_op_bytes(drawn, captured, kBlockCopy, bytes);
                rotate_image(planes, s.dx, s.dy, drawn, bytes);
                block_op_bytes(drawn + 4, captured + 4, kBlockXor, bytes - 4);
            } else if (!was_big) {
                // Area <-> plain background: one XOR takes it away, one puts it back.
                solid_image(planes, map_colour(p.draw, bg), drawn, bytes);
                block_op_bytes(drawn + 4, captured + 4, kBlockXor, bytes - 4);
            }
            last_dx = s.dx, last_dy = s.dy;
        }
        for (int r = 0; r < s.count; ++r) {
            pace(p, pause);
            if (use_xor) put_image_by_mode(p, x, y, drawn, bytes);
            x = int16_t(x + s.dx), y = int16_t(y + s.dy);
            if (big) put_image_by_mode(p, x, y, drawn, bytes);
        }
    }
    return Result::GoOn;
}

}  // namespace vorlane
