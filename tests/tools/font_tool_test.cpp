// vorlane-font run as the user runs it, its fonts read back by the player's loader.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/fonts.h"
#include "player/buffers.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// The tests write small fonts as text into a temporary folder, run the tool on them through a
// shell, and judge it by its exit status, its output and the files it leaves. For a conversion,
// the glyph rows go through bdf() and spit() to run_tool(), and load() then hands the result to
// the player's loader. From there ink() and width() decode the loaded record directly, so they
// depend on its byte layout. Broken input is checked by status and message alone.
const std::string kTool = VORLANE_BINARY_DIR "/bin/vorlane-font";

struct ToolRun {
    int status = -1;  // exit status; -1 when killed by a signal
    std::string out;
};

ToolRun run_tool(const std::string& args) {
    ToolRun r;
    // The redirection puts error messages into the same string as normal output, so a test for
    // silence or for a message covers both streams.
    FILE* f = popen((kTool + " " + args + " 2>&1").c_str(), "r");
    // Status stays -1 here, so a pipe that cannot be opened fails every status check.
    if (!f) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) r.out.append(buf, n);
    // Comes after reading to the end of the output: closing earlier could cut off a tool that is
    // still writing. The result is a wait status, not an exit code, hence the macros.
    int st = pclose(f);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// A file that cannot be opened gives an empty string, so a missing output shows up as a failed
// comparison or size check.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the tool starts.
void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A BDF glyph: code point, advance, box and rows of '#'.
struct BdfGlyph {
    // The offsets place the lower left corner of the box relative to the origin on the baseline;
    // negative values reach left of it or below it.
    int code_point, advance, x_offset, y_offset;
    // Top row first, all of one length, because width() measures only the first.
    std::vector<std::string> rows;
    int width() const { return rows.empty() ? 0 : int(rows[0].size()); }
};

// BrokenSourcesAreRefusedWithAMessage searches this text for pieces such as "BBX 4 1" and "F0", so
// a change of spacing or of hex case breaks that test too.
std::string bdf(int ascent, int descent, const std::vector<BdfGlyph>& glyphs,
                const std::string& registry = "ISO10646") {
    std::ostringstream s;
    s << "STARTFONT 2.1\nFONT -test-font\nSIZE 16 75 75\nFONTBOUNDINGBOX 20 20 0 -4\n"
      << "STARTPROPERTIES 3\nFONT_ASCENT " << ascent << "\nFONT_DESCENT " << descent
      << "\nCHARSET_REGISTRY \"" << registry << "\"\nENDPROPERTIES\nCHARS " << glyphs.size()
      << "\n";
    for (const BdfGlyph& g : glyphs) {
        s << "STARTCHAR g" << g.code_point << "\nENCODING " << g.code_point
          << "\nSWIDTH 500 0\nDWIDTH " << g.advance << " 0\nBBX " << g.width() << " "
          << g.rows.size() << " " << g.x_offset << " " << g.y_offset << "\nBITMAP\n";
        for (const std::string& row : g.rows) {
            // Each row is padded to whole bytes with the leftmost pixel in the high bit: ".##."
            // becomes 60, and 17 set pixels become FFFF80.
            std::vector<int> bytes(size_t((g.width() + 7) / 8), 0);
            for (size_t x = 0; x < row.size(); ++x)
                if (row[x] == '#') bytes[x / 8] |= 0x80 >> (x % 8);
            char hex[4];
            for (int b : bytes) {
                std::snprintf(hex, sizeof hex, "%02X", b);
                s << hex;
            }
            s << "\n";
        }
        s << "ENDCHAR\n";
    }
    s << "ENDFONT\n";
    return s.str();
}

struct FontTool : ::testing::Test {
    TempFolder dir;
    std::string path(const std::string& name) { return dir.path() + "/" + name; }
    std::unique_ptr<TestPlayer> t = make_test_player();

    // Loads a converted font with the player's own loader; its arena record.
    const uint8_t* load(const std::string& vrf) {
        // Each call writes the same player file, so fetch the record again after loading a second
        // font.
        t->write_file("Z:\\VRFONTS\\X.VRF", slurp(vrf));
        if (font_load(t->player, "Z:\\VRFONTS\\X.VRF", 0) < 0) return nullptr;
        return font_arena(t->player);
    }
    static int u16(const uint8_t* b) { return b[0] | b[1] << 8; }
    // Ink of code c at (x, y) in the loaded record; false outside the glyph.
    static bool ink(const uint8_t* rec, int c, int x, int y) {
        // The table at byte 48 has a 16-bit entry for each code, counted in words from the start
        // of the record, so it is doubled to get a byte offset.
        const uint8_t* g = rec + 2 * u16(rec + 48 + 2 * c);
        int w = u16(g), h = u16(g + 2);
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        // The bitmap follows the two size words, with rows padded to whole bytes: a glyph 17 wide
        // takes 3 bytes a row.
        return g[4 + y * ((w + 7) / 8) + x / 8] & (0x80 >> (x % 8));
    }
    static int width(const uint8_t* rec, int c) { return u16(rec + 2 * u16(rec + 48 + 2 * c)); }
};

TEST_F(FontTool, ABdfFontComesBackBitForBitThroughThePlayersLoader) {
    const int ascent = 6, descent = 2;
    const std::vector<BdfGlyph> glyphs = {
        {'A', 4, 0, 0, {".##.", "#..#", "####", "#..#"}},
        {0xE4, 4, 0, 0, {"#..#", "....", ".##.", "#.##"}},      // ä: 0x84
        {0xDF, 5, 1, -1, {"##.", "#.#", "##.", "#.#", "##."}},  // ß: 0xE1 and 0x9E
        {'j', 3, -1, -2, {"..#", "..#", "..#", "#.#", ".#."}},  // hangs left and below
        {0x2500, 17, 0, 2, {"#################"}},              // ─ (0xC4), two words
        {0x3A9, 5, 0, 0, {"#####"}},                            // Ω: 0xEA
    };
    spit(path("t.bdf"), bdf(ascent, descent, glyphs));
    ToolRun r = run_tool("'" + path("t.bdf") + "' '" + path("t.vrf") + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("have no glyph"), std::string::npos);  // most of code page 437

    const uint8_t* rec = load(path("t.vrf"));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec[9], ascent + descent);
    EXPECT_EQ(rec[17], ascent + descent);
    EXPECT_EQ(rec[18], 0);
    // Pairs a code in the font with an index into glyphs; 0xE1 and 0x9E share index 2 because the
    // ß is stored under both.
    struct Expect {
        int code;
        size_t glyph;
    };
    for (Expect e :
         {Expect{'A', 0}, {0x84, 1}, {0xE1, 2}, {0x9E, 2}, {'j', 3}, {0xC4, 4}, {0xEA, 5}}) {
        const BdfGlyph& g = glyphs[e.glyph];
        // A glyph that hangs left of the origin moves the left edge of its cell with it. For 'j'
        // left is -1, so the width is max(3, -1 + 3) + 1 = 4.
        const int left = std::min(0, g.x_offset);
        EXPECT_EQ(width(rec, e.code), std::max(g.advance, g.x_offset + g.width()) - left) << e.code;
        // First cell row of the box, counted from the top: 6 - (-2 + 5) = 3 for 'j', which then
        // fills rows 3 to 7.
        const int top = ascent - (g.y_offset + int(g.rows.size()));
        // Goes over the whole cell, not just the box, so stray ink in the padding fails as well.
        for (int y = 0; y < ascent + descent; ++y)
            for (int x = 0; x < width(rec, e.code); ++x) {
                const int sy = y - top, sx = x + left - g.x_offset;
                const bool want = sy >= 0 && sy < int(g.rows.size()) && sx >= 0 && sx < g.width() &&
                                  g.rows[size_t(sy)][size_t(sx)] == '#';
                ASSERT_EQ(ink(rec, e.code, x, y), want) << e.code << " at " << x << "," << y;
            }
    }
    EXPECT_EQ(width(rec, 'B'), 0);  // not in the source

    // The strict code page keeps 0x9E for the peseta sign, which this font lacks.
    ASSERT_EQ(run_tool("--strict-cp437 '" + path("t.bdf") + "' '" + path("s.vrf") + "'").status, 0);
    rec = load(path("s.vrf"));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(width(rec, 0x9E), 0);
    // The ß is still there under its own code, so the empty 0x9E comes from the option and not
    // from a lost glyph.
    EXPECT_NE(width(rec, 0xE1), 0);
}

TEST_F(FontTool, ProportionalTrimsEmptyColumnsAndFallbacksFillGaps) {
    spit(path("main.bdf"),
         bdf(6, 2,
             {{'i', 8, 0, 0, {"...#....", "...#....", "...##..."}}, {' ', 8, 0, 0, {"........"}}}));
    // Differs from the main font on purpose: a cell of 7 + 3 = 10 rows and an 'i' 6 wide would
    // show if the fallback took over.
    spit(path("more.bdf"), bdf(7, 3, {{'i', 6, 0, 0, {"######"}}, {'k', 6, 0, 0, {"#.#"}}}));
    ToolRun r = run_tool("-q -p --fallback '" + path("more.bdf") + "' '" + path("main.bdf") +
                         "' '" + path("p.vrf") + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");  // quiet
    const uint8_t* rec = load(path("p.vrf"));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec[9], 8);           // the first font's cell
    EXPECT_EQ(rec[18], 1);          // spacing 1 when trimming
    EXPECT_EQ(width(rec, 'i'), 2);  // the first font wins, trimmed to its ink
    EXPECT_TRUE(ink(rec, 'i', 0, 3));
    EXPECT_TRUE(ink(rec, 'i', 1, 5));
    EXPECT_EQ(width(rec, ' '), 4);  // a blank: half its advance
    EXPECT_EQ(width(rec, 'k'), 3);  // from the fallback, on the same baseline
    // The single row of 'k' stands on the baseline, which is row 6 - 1 = 5 in the main cell; by
    // the fallback's own ascent of 7 it would be row 6.
    EXPECT_TRUE(ink(rec, 'k', 0, 5));
    EXPECT_FALSE(ink(rec, 'k', 1, 5));
}

TEST_F(FontTool, UnifontHexAndTheTextModeCharacterSet) {
    // 32 digits make 16 rows of one byte, 64 digits make 16 rows of two, so the second glyph is 16
    // wide.
    spit(path("u.hex"),
         "0041:0000000018242442427E424242420000\n00C4:" + std::string(64, 'F') + "\n");
    ToolRun r = run_tool("-q '" + path("u.hex") + "' '" + path("u.vrf") + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const uint8_t* rec = load(path("u.vrf"));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec[9], 16);
    EXPECT_EQ(width(rec, 'A'), 8);
    EXPECT_TRUE(ink(rec, 'A', 3, 4));  // 0x18 in row 4
    EXPECT_EQ(width(rec, 0x8E), 16);   // Ä, a wide glyph

    ASSERT_EQ(run_tool("-q --text-mode '" + path("u.hex") + "' '" + path("t.fnt") + "'").status, 0);
    const std::string fnt = slurp(path("t.fnt"));
    // 256 codes of 16 one-byte rows without a header, so row y of code c is at c * 16 + y.
    ASSERT_EQ(fnt.size(), 4096u);
    EXPECT_EQ(uint8_t(fnt[0x41 * 16 + 4]), 0x18);
    EXPECT_EQ(uint8_t(fnt[0x41 * 16 + 9]), 0x7E);
    EXPECT_EQ(uint8_t(fnt[0x8E * 16]), 0xFF);  // the left 8 columns of a wide glyph
    EXPECT_EQ(uint8_t(fnt[0x42 * 16 + 7]), 0);
}

TEST_F(FontTool, BrokenSourcesAreRefusedWithAMessage) {
    const std::string good = bdf(6, 2, {{'A', 4, 0, 0, {"####"}}});
    std::string no_end = good.substr(0, good.find("ENDFONT"));
    std::string short_bitmap = bdf(6, 2, {{'A', 4, 0, 0, {"####", "####"}}});
    // Removes the last of two rows while BBX still promises both.
    short_bitmap.erase(short_bitmap.find("F0\nENDCHAR"), 3);
    std::string huge = good;
    huge.replace(huge.find("BBX 4 1"), 7, "BBX 99999 99999");
    std::string bad_digit = good;
    bad_digit.replace(bad_digit.find("F0\n"), 2, "G0");
    struct Case {
        const char* what;
        std::string text;
        const char* name;
    };
    const Case cases[] = {
        {"no ENDFONT", no_end, "a.bdf"},
        {"bitmap cut short", short_bitmap, "b.bdf"},
        {"huge box", huge, "c.bdf"},
        {"bad digit", bad_digit, "d.bdf"},
        {"not Unicode", bdf(6, 2, {{'A', 4, 0, 0, {"####"}}}, "KOI8"), "e.bdf"},
        {"not a font", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "f.bdf"},
        {"hex garbage", "0041:XYZ\n", "g.hex"},
        {"descent out of range", bdf(-3, 1, {{'A', 4, 0, 0, {"####"}}}), "h.bdf"},
    };
    for (const Case& c : cases) {
        spit(path(c.name), c.text);
        ToolRun r = run_tool("'" + path(c.name) + "' '" + path("out.vrf") + "'");
        // Status 1 means a refused file; a tool killed by a signal would not return it, so a crash
        // cannot pass as a refusal.
        EXPECT_EQ(r.status, 1) << c.what << ": " << r.out;
        EXPECT_NE(r.out.find("vorlane-font: "), std::string::npos) << c.what;
    }
    // Wrong usage has its own status, 2: no arguments, or a spacing that is not a number. Asking
    // for help is no error.
    EXPECT_EQ(run_tool("").status, 2);
    EXPECT_EQ(run_tool("--spacing x a b").status, 2);
    EXPECT_EQ(run_tool("--help").status, 0);
}

TEST_F(FontTool, InfoAndPreviewReadAFontAndSurviveADamagedOne) {
    spit(path("t.bdf"), bdf(6, 2, {{'A', 4, 0, 0, {"####"}}, {'B', 5, 0, 0, {"#####"}}}));
    ASSERT_EQ(run_tool("-q --line-advance 9 --spacing 2 --name Probe '" + path("t.bdf") + "' '" +
                       path("t.vrf") + "'")
                  .status,
              0);
    ToolRun info = run_tool("--info '" + path("t.vrf") + "'");
    ASSERT_EQ(info.status, 0);
    for (const char* want : {"name          Probe", "cell height   8", "line advance  9",
                             "spacing       2", "glyphs        2 of 254", "widths        4 to 5"})
        EXPECT_NE(info.out.find(want), std::string::npos) << want << "\n" << info.out;

    ToolRun preview = run_tool("--preview '" + path("t.vrf") + "' '" + path("t.png") + "'");
    ASSERT_EQ(preview.status, 0) << preview.out;
    EXPECT_EQ(slurp(path("t.png")).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    // Cut inside the glyphs: the codes whose records are gone are named.
    std::string cut = slurp(path("t.vrf"));
    // Three bytes off the end reach into the glyph of 'B', code 0x42, while the header and the
    // table stay whole.
    cut.resize(cut.size() - 3);
    spit(path("cut.vrf"), cut);
    info = run_tool("--info '" + path("cut.vrf") + "'");
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("0x42"), std::string::npos) << info.out;
    EXPECT_EQ(run_tool("--preview '" + path("cut.vrf") + "' '" + path("c.png") + "'").status, 0);
    // Six bytes end long before the table at byte 48, so here --info has to fail instead of
    // reporting what is left.
    spit(path("junk.vrf"), "GEM201");
    EXPECT_EQ(run_tool("--info '" + path("junk.vrf") + "'").status, 1);
}

}  // namespace
}  // namespace vorlane
