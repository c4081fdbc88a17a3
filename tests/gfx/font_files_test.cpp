// The fonts the build makes for the player's home.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "gfx/fonts.h"
#include "gfx/text_render.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// The two parts join as adjacent string literals, so VORLANE_BINARY_DIR has to be defined as a
// quoted string.
const std::string kHome = VORLANE_BINARY_DIR "/share/vorlane";

// A file that cannot be opened yields an empty string, which is how the tests below notice that
// the fonts were not built.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HomeFont : public ::testing::TestWithParam<const char*> {};

TEST_P(HomeFont, IsCompleteForGermanAndFitsWhatThePlayerReads) {
    const std::string bytes = slurp(kHome + "/VRFONTS/" + GetParam() + ".VRF");
    if (bytes.empty()) GTEST_SKIP() << "fonts not built (pcf2bdf and the xfonts packages)";
    // Bytes beyond the read limit never reach the player, so glyphs stored there would be missing.
    EXPECT_LE(bytes.size(), kFontReadLimit);
    auto t = make_test_player();
    Player& p = t->player;
    // The font is copied onto the test player's own drive, so font_select() finds it by name as it
    // would in normal use.
    t->write_file(std::string("Z:\\VRFONTS\\") + GetParam() + ".VRF", bytes);
    ASSERT_GT(font_select(p, GetParam()), 0);
    EXPECT_GE(p.fonts.font_cell_height, 12);
    EXPECT_GE(p.fonts.font_line_advance, p.fonts.font_cell_height);
    std::set<int> widths;
    for (int c = 1; c < 255; ++c) {
        const Glyph g = glyph_of(p, uint8_t(c));
        EXPECT_GT(g.width, 0) << "code " << c;
        EXPECT_EQ(g.height, p.fonts.font_cell_height) << "code " << c;
        widths.insert(g.width);
    }
    // ß is drawn with the glyph at 0x9E: the same letter as at 0xE1.
    const Glyph a = glyph_of(p, 0xE1), b = glyph_of(p, 0x9E);
    // The comparison length is worked out from the first glyph only, so the widths must agree
    // before the bytes are compared.
    ASSERT_EQ(a.width, b.width);
    // Four header bytes come before rows of whole bytes: a glyph 10 wide and 14 high takes 4 + 14
    // * 2 = 32.
    const size_t n = 4 + size_t(a.height) * size_t((a.width + 7) / 8);
    EXPECT_EQ(std::string(a.image, a.image + n), std::string(b.image, b.image + n));
    if (std::string(GetParam()) != "FIXED13") {
        EXPECT_GT(widths.size(), 3u) << "proportional";
    }
}

INSTANTIATE_TEST_SUITE_P(Built, HomeFont,
                         ::testing::Values("VORLANE", "HELVB14", "TIMES18", "TERM24", "FIXED13"));

TEST(HomeFonts, TheDefaultIsAbout14To16PixelsHighAndTheTextModeSetIs8x16) {
    const std::string vorlane = slurp(kHome + "/VRFONTS/VORLANE.VRF");
    const std::string text = slurp(kHome + "/textmode.fnt");
    if (vorlane.empty() || text.empty()) GTEST_SKIP() << "fonts not built";
    // The cast keeps a byte above 127 from turning negative where char is signed.
    EXPECT_GE(uint8_t(vorlane[9]), 14);
    EXPECT_LE(uint8_t(vorlane[9]), 16);
    // The set has 256 characters of 16 one-byte rows, without any header.
    ASSERT_EQ(text.size(), 4096u);
    int blank = 0;
    for (int c = 1; c < 255; ++c) {
        bool any = false;
        for (int r = 0; r < 16; ++r) any = any || text[size_t(c * 16 + r)] != 0;
        blank += !any;
    }
    EXPECT_EQ(blank, 1);  // only the blank itself, 0x20
    for (const char* licence : {"xfonts-75dpi", "xfonts-terminus", "xfonts-base"})
        EXPECT_FALSE(slurp(kHome + "/VRFONTS/" + licence + ".copyright").empty()) << licence;
}

}  // namespace
}  // namespace vorlane
