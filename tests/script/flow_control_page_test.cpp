// The page start: screen clearing and palette from the page header.
#include <gtest/gtest.h>

#include "devices/video_modes.h"
#include "player/draw_state.h"
#include "script/flow_control.h"
#include "script/interpreter.h"
#include "support/course_builder.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// Holds a test player already switched to one video mode. A scenario paints a box, begins a page
// and then compares what the two pixel probes read.
struct Screen {
    explicit Screen(AdapterKind adapter, const char* mode) {
        MachineConfig config = test_config();
        config.adapter = adapter;
        t = make_test_player(config);
        t->player.shell.mode_allowed = 0x0F;
        EXPECT_EQ(set_video_mode(t->player, mode), 1);
    }
    Player& p() { return t->player; }
    // Runs page_begin on a header with the given code at offsets 4 to 6.
    void begin(const std::string& code) {
        // The header opens the text, so its position is 0 and the four characters before the code
        // put it at offset 4. The 2 counts the header and the R line; the last line is the end
        // marker, which counts only itself.
        t->load_text("  2@" + code + "\nR\n  1@\n");
        page_begin(p(), 0);
    }
    void paint(int logical) {
        Gfx& g = p().m.gfx;
        g.set_colour(map_colour(p().draw, logical));
        g.set_fill_mask(nullptr);
        g.rectangle(Gfx::kFilled, 10, 10, 20, 20);
    }
    int pixel() { return p().m.gfx.get_pixel(15, 15); }
    // This point lies outside the painted box, so it takes the page colour only if the clearing
    // reached beyond the box.
    int corner() { return p().m.gfx.get_pixel(p().video.screen_max_x, p().video.screen_max_y); }
    std::unique_ptr<TestPlayer> t;
};

TEST(PageBegin, ScreenByHeaderCodeInEveryMode) {
    struct Mode {
        AdapterKind adapter;
        const char* name;
    };
    const Mode modes[] = {{AdapterKind::Vga, "VGA"},
                          {AdapterKind::Ega, "EGA"},
                          {AdapterKind::Cga, "CGA"},
                          {AdapterKind::Hercules, "HGC"}};
    struct Code {
        std::string code;
        int logical;  // colour of the painted box afterwards; -1: left as painted
    };
    // A colour digit is its character code less 32: '$' is 36 and gives 4, '!' is 33 and gives 1.
    // The NUL code is built with a length because a plain literal would end at the NUL and leave
    // an empty string.
    const Code codes[] = {{"e", -1},  {"h", 0},   {std::string(1, '\0'), 0},
                          {"g", 0},   {"i$", 4},  {"i!", 1},
                          {"   ", 0}, {"___", 0}, {"z", 0},
                          {"~", 0}};
    for (const Mode& m : modes) {
        for (const Code& c : codes) {
            SCOPED_TRACE(std::string(m.name) + " code " + c.code);
            Screen s(m.adapter, m.name);
            s.paint(5);
            // Read before the page start, because code 'e' must leave exactly this value behind.
            const int painted = s.pixel();
            s.begin(c.code);
            // The logical colour goes through map_colour, so one table serves both the
            // sixteen-colour and the two-colour modes.
            const int expected = c.logical < 0 ? painted : map_colour(s.p().draw, c.logical);
            EXPECT_EQ(s.pixel(), expected);
            if (c.logical >= 0) {
                EXPECT_EQ(s.corner(), expected);
            }
        }
    }
}

TEST(PageBegin, PalettesOfSixteenColourModes) {
    constexpr PaletteColour kUnchanged = 0xFFFFFFFF;
    const PaletteColour black = rgb(0, 0, 0), red = rgb(63, 0, 0);
    struct Row {
        const char* mode;
        AdapterKind adapter;
        PaletteColour colour1_before;  // course_palette[1] before the page start
        // One character each for red, green and blue, as its code less 32: "K$$" is 75, 36, 36 and
        // gives 43, 4, 4. On EGA '0' gives 16, whose top two of six bits are 1, and that scales to
        // 21.
        std::string code;
        PaletteColour background;  // hw_palette at colour_map(0) afterwards
        PaletteColour colour1;     // hw_palette at colour_map(1) afterwards
    };
    const Row rows[] = {
        // A background close to colour 1 gives colour 1 its contrast colour: full
        // where the background's component is in the lower half, else nothing.
        {"VGA", AdapterKind::Vga, black, "   ", rgb(0, 0, 0), rgb(63, 63, 63)},
        {"VGA", AdapterKind::Vga, black, "  (", rgb(0, 0, 8), rgb(63, 63, 63)},
        {"VGA", AdapterKind::Vga, red, "_  ", rgb(63, 0, 0), rgb(0, 63, 63)},
        {"VGA", AdapterKind::Vga, red, "K$$", rgb(43, 4, 4), rgb(0, 63, 63)},
        // Far enough from colour 1: it stays.
        {"VGA", AdapterKind::Vga, black, "___", rgb(63, 63, 63), kUnchanged},
        {"VGA", AdapterKind::Vga, black, "0 _", rgb(16, 0, 63), kUnchanged},
        {"VGA", AdapterKind::Vga, black, " @@", rgb(0, 32, 32), kUnchanged},
        // EGA keeps two bits of each component.
        {"EGA", AdapterKind::Ega, black, "0 _", rgb(21, 0, 63), kUnchanged},
        {"EGA", AdapterKind::Ega, black, "   ", rgb(0, 0, 0), rgb(63, 63, 63)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.mode) + " code " + r.code);
        Screen s(r.adapter, r.mode);
        DrawState& d = s.p().draw;
        // Only the logical palette is changed here. The hardware entry is read next, as the value
        // a kUnchanged row must find again.
        d.course_palette[1] = r.colour1_before;
        const PaletteColour colour1 = d.hw_palette[map_colour(d, 1)];
        s.begin(r.code);
        EXPECT_EQ(d.hw_palette[map_colour(d, 0)], r.background);
        EXPECT_EQ(d.course_palette[0], r.background);
        EXPECT_EQ(d.hw_palette[map_colour(d, 1)], r.colour1 == kUnchanged ? colour1 : r.colour1);
        EXPECT_EQ(d.page_palette, d.hw_palette);
        // The device has to agree with the player's own copy of the palette, entry by entry.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(s.p().m.video.palette(i), d.hw_palette[i]) << i;
    }
}

TEST(PageBegin, PlayerAndDefaultPalettesComeBack) {
    Screen s(AdapterKind::Vga, "VGA");
    // Gives the page a palette of its own first, so that 'g' has something to replace.
    s.begin("   ");
    s.begin("g");
    const DrawState& d = s.p().draw;
    EXPECT_EQ(d.hw_palette, kDefaultPalette);
    // hw_palette is indexed by pixel value and course_palette by logical colour, so map_colour has
    // to translate between them.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(d.course_palette[i], kDefaultPalette[map_colour(d, i)]);
    s.begin("h");
    EXPECT_EQ(d.hw_palette, kPlayerPalette);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(d.course_palette[i], kPlayerPalette[map_colour(d, i)]);
    EXPECT_EQ(s.p().m.video.palette(3), kPlayerPalette[3]);
    // Codes that leave the palette alone.
    s.begin("   ");
    // A copy, since d is a reference and follows each page start.
    const Palette dark = d.hw_palette;
    for (const char* code : {"e", "i!", "z"}) {
        s.begin(code);
        EXPECT_EQ(d.hw_palette, dark) << code;
    }
}

TEST(PageBegin, TwoColourModesOnlyClear) {
    Screen s(AdapterKind::Cga, "CGA");
    const DrawState before = s.p().draw;
    // On a sixteen-colour screen this code would turn the background black; here both palettes
    // must stay as copied.
    s.begin("   ");
    EXPECT_EQ(s.p().draw.hw_palette, before.hw_palette);
    EXPECT_EQ(s.p().draw.course_palette, before.course_palette);
}

// A page whose header code is 'e' adds to the page before it.
TEST(PageBegin, KeepingThePreviousPage) {
    for (const char* second : {"e", "h"}) {
        SCOPED_TRACE(second);
        Screen s(AdapterKind::Vga, "VGA");
        s.t->load_text(CourseBuilder().page("i$").line("MA=1").page(second).line("MB=1").build());
        run_course(s.p());
        const int filled = map_colour(s.p().draw, 4);
        // The first page clears to logical colour 4. The equality checks both directions: with 'e'
        // the pixel must still have that colour, with 'h' it must have lost it.
        EXPECT_EQ(s.pixel() == filled, std::string(second) == "e");
        EXPECT_EQ(s.p().interp.page_number, 2);
    }
}

}  // namespace
}  // namespace vorlane
