#include "gfx/text_render.h"

#include "course/field_values.h"
#include "devices/waiting.h"
#include "gfx/blit_bits.h"
#include "gfx/fonts.h"
#include "gfx/primitives.h"
#include "player/draw_state.h"
#include "player/player.h"

namespace vorlane {

namespace {

constexpr uint8_t kSharpS = 0xE1;       // ß in code page 437
constexpr uint8_t kSharpSGlyph = 0x9E;  // where the fonts keep its glyph

uint16_t le16(const uint8_t* b) {
    return uint16_t(b[0] | b[1] << 8);
}

bool line_break(uint8_t c) {
    return c == '|' || c == '~';
}

// Tells an observer the runs draw_text lays out: one a screen line, split where an
// input field starts and ends. Without an observer it stays off, and the text costs
// a test of a flag per line and per character.
class RunTeller {
public:
    RunTeller(Player& p, std::string_view text, Pos source) : p_(p), text_(text) {
        const DrawState& d = p.draw;
        // On two-colour displays write mode 0 draws nothing.
        on_ = p.observer && !(d.write_mode == WriteMode::Keep && two_colour_display(p));
        if (!on_) return;
        run_.source = source;
        run_.colour = d.text_fg;
        run_.under = d.text_bg;
        run_.xor_mode = d.write_mode == WriteMode::Xor;
        run_.erasing = !run_.xor_mode && map_colour(d, d.text_fg) == map_colour(d, d.text_bg);
    }
    bool on() const { return on_; }
    void begin(size_t at, int16_t x, int y) {
        if (!on_) return;
        start_ = at;
        run_.x0 = int16_t(x + 16) / 32;
        run_.x1 = run_.x0 - 1;
        run_.y0 = y;
        run_.y1 = y + p_.fonts.font_cell_height - 1;
    }
    // Character c was drawn with its left edge at x (1/32 pixel).
    void drawn(int16_t x, uint8_t c) {
        if (!on_) return;
        const int left = int16_t(x + 16) / 32;
        if (run_.x1 < run_.x0) run_.x0 = left;
        run_.x1 = left + glyph_of(p_, c == kSharpS ? kSharpSGlyph : c).width - 1;
    }
    // The run ends before `at`; a field byte there starts the next one.
    void end(size_t at) {
        if (!on_) return;
        run_.text = text_.substr(start_, at - start_);
        if (!run_.text.empty()) p_.observer->text_drawn(p_, run_);
    }
    // A field's start or end byte at `at`: the run before it ends; the next one
    // begins after the byte's own glyph, if the font has one.
    void field_byte(size_t at, uint8_t c) {
        end(at);
        run_.kind = c == kFieldStart ? TextKind::Field : TextKind::Text;
    }

private:
    Player& p_;
    std::string_view text_;
    TextRun run_;
    size_t start_ = 0;
    bool on_ = false;
};

}  // namespace

Glyph glyph_of(Player& p, uint8_t c) {
    uint32_t available = 0;
    const uint8_t* record = current_font_record(p, available);
    if (!record || available < kFontGlyphTable + 512) return {};
    uint32_t at = uint32_t(le16(record + kFontGlyphTable + 2 * c)) * 2;
    if (at + 4 > available) return {};
    Glyph g;
    g.image = record + at;
    g.size = available - at;
    g.width = le16(g.image);
    g.height = le16(g.image + 2);
    return g;
}

int16_t char_advance(Player& p, std::string_view text, int n) {
    int16_t sum = 0;
    const int spacing = p.fonts.font_char_spacing;
    for (int i = 0; i < n && size_t(i) < text.size(); ++i) {
        int w = glyph_of(p, uint8_t(text[size_t(i)])).width;
        if (w != 0) sum = int16_t(sum + (w + spacing) * 32);
    }
    return sum;
}

int line_length(std::string_view text) {
    size_t n = 0;
    while (n < text.size() && text[n] != '\0' && !line_break(uint8_t(text[n]))) ++n;
    return int(n);
}

LineStart line_start(Player& p, std::string_view text, int16_t x) {
    const TextState& t = p.text;
    const int16_t spacing = int16_t(p.fonts.font_char_spacing * 32);
    LineStart s{x, spacing};
    if (t.text_align == 0 || t.text_align > 3) return s;
    const int n = line_length(text);
    const int16_t w = int16_t(char_advance(p, text, n) - spacing);
    const int16_t free_width = int16_t(t.line_width - w);
    switch (t.text_align) {
        case 1:
            s.x = int16_t(x + free_width);
            if (s.x < 0) s.x = 0;
            break;
        case 2: {
            // The paragraph's last line, and the text's, keep their spacing.
            const bool ends_paragraph =
                size_t(n) >= text.size() || text[size_t(n)] == '\0' || text[size_t(n)] == '~';
            if (!ends_paragraph && n > 0)
                s.extra = int16_t(free_width / (n > 1 ? n - 1 : 1) + spacing);
            break;
        }
        case 3:
            s.x = int16_t(x + free_width / 2);
            if (s.x < 0) s.x = 0;
            break;
    }
    return s;
}

void draw_char(Player& p, int16_t x, int y, uint8_t c) {
    if (c == kSharpS) c = kSharpSGlyph;
    const Glyph g = glyph_of(p, c);
    if (g.width == 0) return;
    draw_bit_image(p, int16_t(x + 16) / 32, y, g.image, g.size);
    p.text.text_pen_x = int16_t(x + (g.width + p.fonts.font_char_spacing) * 32);
}

void draw_text(Player& p, int16_t x, int y, std::string_view text, Pos source) {
    RunTeller tell(p, text, source);
    LineStart s = line_start(p, text, x);
    x = s.x;
    tell.begin(0, x, y);
    size_t i = 0;
    for (; i < text.size() && text[i] != '\0'; ++i) {
        const uint8_t c = uint8_t(text[i]);
        if (line_break(c)) {
            tell.end(i);
            y = int16_t(y + p.fonts.font_line_advance);
            // Alignments without a start of their own go on where the last line ended.
            const bool own_start = p.text.text_align <= 3;
            s = line_start(p, text.substr(i + 1), own_start ? p.text.left_margin : x);
            x = s.x;
            tell.begin(i + 1, x, y);
            continue;
        }
        const bool field_byte = tell.on() && (c == kFieldStart || c == kFieldEnd);
        if (field_byte) [[unlikely]]
            tell.field_byte(i, c);
        // The advance is the width of the character's own entry, also for ß.
        const int w = glyph_of(p, c).width;
        if (w != 0) {
            draw_char(p, x, y, c);
            if (!field_byte) tell.drawn(x, c);
            x = int16_t(x + w * 32 + s.extra);
        }
        if (field_byte) [[unlikely]]
            tell.begin(i + 1, x, y);
        pace(p, p.interp.pace_delay);
    }
    tell.end(i);
    p.text.text_pen_x = x;
    p.text.text_pen_y = int16_t(y);
}

void set_left_margin(Player& p, int x) {
    p.text.left_margin = int16_t(x * 32);
}

void toggle_text_cursor(Player& p, int16_t x, int y) {
    reset_draw_state(p);
    const int px = int16_t(x + 16) / 32 - 1;
    pen_move(p, px, y);
    pen_line(p, px, y + p.fonts.font_cell_height);
}

void draw_bit_image(Player& p, int x, int y, const uint8_t* image, size_t size) {
    const BitImageSize s = bit_image_size(image, size);
    if (s.width == 0 || s.height == 0) return;
    const int x2 = x + s.width - 1, y2 = y + s.height - 1;
    const DrawState& d = p.draw;
    Gfx& gfx = p.m.gfx;
    auto fill_background = [&] {
        gfx.set_fill_mask(nullptr);
        gfx.set_colour(map_colour(d, d.text_bg));
        gfx.rectangle(Gfx::kFilled, x, y, x2, y2);
    };

    if (!two_colour_display(p)) {
        if (d.write_mode == WriteMode::Opaque) fill_background();
        blit_bits(p, x, y, image, size, map_colour(d, d.text_fg), int(d.write_mode));
        return;
    }
    switch (d.write_mode) {
        case WriteMode::Opaque:
            // One pixel value for both colours: the glyph's box in it, the glyph unseen.
            if ((d.text_fg == 0) == (d.text_bg == 0))
                fill_background();
            else
                gfx.put_image(x, y, image, size,
                              d.text_fg == 0 ? PutAction::Replace : PutAction::ReplaceInverted);
            break;
        case WriteMode::Transparent:
            gfx.put_image(x, y, image, size, PutAction::Or);
            if (d.text_fg != 0) gfx.put_image(x, y, image, size, PutAction::Xor);
            break;
        case WriteMode::Xor:
            gfx.put_image(x, y, image, size, PutAction::Xor);
            break;
        default:
            break;
    }
}

}  // namespace vorlane
