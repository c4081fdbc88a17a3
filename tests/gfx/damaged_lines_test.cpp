// Drawing lines with arbitrary bytes, extreme coordinates and missing fields draw
// what they draw and never step outside the screen or the course buffer.
#include <gtest/gtest.h>

#include <random>

#include "gfx/draw_fixture.h"
#include "script/handlers.h"

namespace vorlane {
namespace {

TEST(DamagedLines, ArbitraryBytesAreSafe) {
    std::mt19937 random(1994);
    for (Display display : {Display::Vga, Display::Hercules}) {
        DrawFixture d(display);
        Result (*const handlers[])(Player&, Pos) = {cmd_box, cmd_ellipse, cmd_fill, cmd_palette};
        for (int round = 0; round < 60; ++round) {
            std::string text(1 + random() % 24, ' ');
            for (char& c : text) c = char(1 + random() % 255);
            const Pos line = d.put_line(text);
            const Pos next = d.put_line("next");
            d.p.interp.erase_mode = int16_t(random() % 2);
            EXPECT_EQ(handlers[round % 4](d.p, line), Result::GoOn);
            EXPECT_EQ(d.line_text(next), "next") << "the next line stays";
        }
        EXPECT_EQ(d.p.m.video.gc(8), 0xFF);
        EXPECT_EQ(d.p.m.video.seq(2), 0x0F);
    }
}

TEST(DamagedLines, LargestFiguresDrawAndEnd) {
    DrawFixture d(Display::Vga);
    // Corners and sizes at 1023: the figures reach far past the screen.
    const std::string big = point(1023, 1023).substr(0, 2);
    for (int kind = 0; kind < 4; ++kind) {
        const std::string xor_box = Cmd('B')
                                        .at(1, point(1000, 1000))
                                        .at(5, small(2))
                                        .at(6, " ")
                                        .at(7, small(3 | 8 << 2))
                                        .at(8, point(1023, 1023))
                                        .at(12, small(15))
                                        .at(13, small(kind));
        cmd_box(d.p, d.put_line(xor_box));
    }
    const std::string ellipse = Cmd('C')
                                    .at(1, point(0, 0))
                                    .at(5, small(2))
                                    .at(6, " ")
                                    .at(7, small(2 | 8 << 2))
                                    .at(8, point(1023, 1023))
                                    .at(12, small(15))
                                    .at(13, base96(0))
                                    .at(15, base96(3600));
    cmd_ellipse(d.p, d.put_line(ellipse));
    const std::string box = Cmd('B')
                                .at(1, point(0, 0))
                                .at(5, small(2))
                                .at(6, " ")
                                .at(7, small(2 | 8 << 2))
                                .at(8, point(1023, 1023))
                                .at(12, small(1))
                                .at(13, small(0));
    cmd_box(d.p, d.put_line(box));
    EXPECT_EQ(d.pixel(0, 0), d.p.draw.colour_map[2]);
    EXPECT_EQ(d.pixel(639, 479), d.p.draw.colour_map[2]);
}

}  // namespace
}  // namespace vorlane
