// Drawing lines with arbitrary bytes, extreme coordinates and missing fields draw
// what they draw and never step outside the screen or the course buffer.
#include <gtest/gtest.h>

#include <random>

#include "gfx/draw_fixture.h"
#include "support/assembled_line.h"
#include "support/run_command.h"

namespace vorlane {
namespace {

TEST(DamagedLines, ArbitraryBytesAreSafe) {
    std::mt19937 random(1994);
    for (Display display : {Display::Vga, Display::Hercules}) {
        DrawFixture d(display);
        const char letters[] = {'B', 'C', 'F', 'a'};
        for (int round = 0; round < 60; ++round) {
            std::string text(1 + random() % 24, ' ');
            for (char& c : text) c = char(1 + random() % 255);
            text[0] = letters[round % 4];  // the rest of the line is the damage
            const Pos line = d.put_line(text);
            const Pos next = d.put_line("next");
            d.p.interp.erase_mode = int16_t(random() % 2);
            EXPECT_EQ(run_command(d.p, line), Result::GoOn);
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
        const std::string xor_box = assembled_line(
            "B at=1000,1000 colour=2 mode=xor pattern=solid size=1023,1023 thickness=15 "
            "kind=" +
            std::to_string(kind));
        run_command(d.p, d.put_line(xor_box));
    }
    const std::string ellipse = assembled_line(
        "C at=0,0 colour=2 mode=transparent pattern=solid size=1023,1023 thickness=15 start=0 "
        "end=3600");
    run_command(d.p, d.put_line(ellipse));
    const std::string box = assembled_line(
        "B at=0,0 colour=2 mode=transparent pattern=solid size=1023,1023 thickness=1 kind=plain");
    run_command(d.p, d.put_line(box));
    EXPECT_EQ(d.pixel(0, 0), d.p.draw.colour_map[2]);
    EXPECT_EQ(d.pixel(639, 479), d.p.draw.colour_map[2]);
}

}  // namespace
}  // namespace vorlane
