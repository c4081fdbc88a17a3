/*
 * Loads font files built in memory through a test player and checks the converted records, the
 * font cache and the choice of directories. Files store big-endian words, while the loader writes
 * little-endian records with tighter rows into a shared arena. Selecting a font by name either
 * finds it in the cache or loads it behind the previous one, and the return value tells which: -1
 * for failure, 1 for a cached font, otherwise the converted size. The last test works out the
 * course and font directories that such a search relies on.
 */
#include "gfx/fonts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/font_file_builder.h"
#include "player/buffers.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

uint16_t le16(const uint8_t* b) {
    return uint16_t(b[0] | b[1] << 8);
}

struct Fonts : ::testing::Test {
    // The order of these members matters: p refers into *t, and arena is fetched through p.
    std::unique_ptr<TestPlayer> t = make_test_player();
    Player& p = t->player;
    uint8_t* arena = font_arena(p);

    void put_font(const std::string& dos_path, const FontFileBuilder& b) {
        t->write_file(dos_path, b.build());
    }
    // Table entries count 16-bit words, so a value has to be doubled to get a byte position.
    uint16_t entry(uint32_t record, int code) { return le16(arena + record + 48 + 2 * code); }
};

TEST_F(Fonts, LoadConvertsTheRecordIntoTheArenaLayout) {
    FontFileBuilder b;
    b.cell_height = 3;
    b.glyph('A', 3, {"#.#", ".#.", "#.#"});
    b.glyph('W', 17, {"#...............#", "................#"});  // two words a file row
    b.glyph('Z', 0, {});                                           // width 0: no glyph
    put_font("Z:\\VRFONTS\\T.VRF", b);

    const int32_t size = font_load(p, "Z:\\VRFONTS\\T.VRF", 0);
    // 564 + 'A' (4 + 3 rows of 1 byte, padded to 8) + 'W' (4 + 2 rows of 3 bytes).
    EXPECT_EQ(size, 564 + 8 + 10);
    EXPECT_EQ(std::memcmp(arena, "GEM201\0", 7), 0);
    EXPECT_EQ(arena[9], 3);
    EXPECT_EQ(le16(arena + 14), 0x1234);  // turned little-endian
    EXPECT_EQ(le16(arena + 560), 0);      // the empty glyph
    EXPECT_EQ(le16(arena + 562), 0);
    // A glyph of width 0 ends up like a code that has no glyph at all: both point to the empty
    // record.
    for (int code : {0, int('Z'), int('B'), 255})
        EXPECT_EQ(entry(0, code), kEmptyGlyphWord) << code;

    ASSERT_EQ(entry(0, 'A'), 564 / 2);
    const uint8_t a[] = {3, 0, 3, 0, 0xA0, 0x40, 0xA0};
    // The first row "#.#" is binary 101 at the top of its byte, hence 0xA0, and ".#." gives 0x40.
    EXPECT_EQ(std::memcmp(arena + 564, a, sizeof a), 0);
    ASSERT_EQ(entry(0, 'W'), 572 / 2);  // the odd end of 'A' moved to an even offset
    const uint8_t w[] = {17, 0, 2, 0, 0x80, 0x00, 0x80, 0x00, 0x00, 0x80};
    EXPECT_EQ(std::memcmp(arena + 572, w, sizeof w), 0);
}

TEST_F(Fonts, FilesThatAreNoFontAreRefused) {
    const std::string good = FontFileBuilder().solid('A', 4).build();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The table of 256 words starts at 48 and ends at 560, so 559 bytes cut off its last byte.
    std::vector<Case> cases = {{"empty", ""}, {"cut inside the table", good.substr(0, 559)}};
    // All seven magic bytes count, including the zero at the end.
    for (size_t i = 0; i < 7; ++i) {
        std::string bad = good;
        bad[i] = char(bad[i] ^ 0x20);
        cases.push_back({"magic byte changed", bad});
    }
    for (const Case& c : cases) {
        t->write_file("Z:\\VRFONTS\\BAD.VRF", c.bytes);
        EXPECT_EQ(font_load(p, "Z:\\VRFONTS\\BAD.VRF", 0), -1) << c.what;
        EXPECT_EQ(font_select(p, "BAD"), -1) << c.what;
    }
    EXPECT_EQ(font_load(p, "Z:\\VRFONTS\\NONE.VRF", 0), -1);
    // Failed loads must not leave entries in the cache.
    EXPECT_EQ(p.fonts.font_count, 0);
}

TEST_F(Fonts, GlyphsBeyondTheBytesReadAreMissingOrCut) {
    FontFileBuilder b;
    b.cell_height = 4;
    b.solid('A', 8).solid('B', 8);
    std::string f = b.build();
    // 'C' points past the end, 'B' loses its last two rows, 'A' stays whole.
    FontFileBuilder::put(f, 48 + 2 * 'C', 0xFFF0);
    // 'B' starts at 576 with 4 header bytes and four rows of 2 bytes, ending at 588. Cutting the
    // file to 584 leaves two of its rows, and the converted height has to follow.
    f.resize(f.size() - 4);
    t->write_file("Z:\\VRFONTS\\CUT.VRF", f);
    ASSERT_NE(font_load(p, "Z:\\VRFONTS\\CUT.VRF", 0), -1);
    EXPECT_EQ(entry(0, 'C'), kEmptyGlyphWord);
    const uint32_t a = entry(0, 'A') * 2u, bb = entry(0, 'B') * 2u;
    EXPECT_EQ(le16(arena + a + 2), 4);
    EXPECT_EQ(le16(arena + bb), 8);
    EXPECT_EQ(le16(arena + bb + 2), 2);

    // Only 16384 bytes are read: a glyph that lies beyond them has none.
    std::string big = FontFileBuilder().solid('A', 8).build();
    const size_t far = 20000;
    big.resize(far, '\0');
    FontFileBuilder::put(big, 48 + 2 * 'Q', uint16_t(far / 2));
    // This is a complete record of width 8 and height 1 with one full row, so only its position
    // keeps it from being loaded.
    big += std::string("\0\x08\0\x01\xFF\0", 6);
    t->write_file("Z:\\VRFONTS\\BIG.VRF", big);
    ASSERT_NE(font_load(p, "Z:\\VRFONTS\\BIG.VRF", 0), -1);
    EXPECT_EQ(entry(0, 'Q'), kEmptyGlyphWord);
    EXPECT_NE(entry(0, 'A'), kEmptyGlyphWord);
}

TEST_F(Fonts, AConversionLargerThanTheFileStopsAtTheArenaEnd) {
    // Every code shares one 16 x 16 record: a small file that converts to 254 glyphs.
    FontFileBuilder b;
    b.cell_height = 16;
    b.solid('A', 16);
    std::string f = b.build();
    // The file is just 600 bytes long, but each of the 254 codes converts to its own copy of 4 +
    // 16 * 2 = 36 bytes, 9144 in all.
    for (int c = 1; c < 255; ++c) FontFileBuilder::put(f, 48 + 2 * size_t(c), 564 / 2);
    t->write_file("Z:\\VRFONTS\\SHARED.VRF", f);

    // The 16 bytes right behind the arena serve as a guard. They belong to the machine's memory,
    // so their contents are saved first.
    uint8_t* after = p.m.memory.ram(linear(p.shell.font_arena_segment, 0) + kFontArenaBytes, 16);
    ASSERT_NE(after, nullptr);
    uint8_t saved[16];
    std::memcpy(saved, after, 16);
    std::memset(after, 0xA5, 16);
    const uint32_t offset = 30000;
    const int32_t size = font_load(p, "Z:\\VRFONTS\\SHARED.VRF", offset);
    bool guard_intact = true;
    for (int i = 0; i < 16; ++i) guard_intact = guard_intact && after[i] == 0xA5;
    // The guard bytes are put back before the checks, because a failing ASSERT leaves the test at
    // once.
    std::memcpy(after, saved, 16);

    EXPECT_TRUE(guard_intact);
    ASSERT_GT(size, 564);
    EXPECT_LE(offset + uint32_t(size), kFontArenaBytes);
    EXPECT_NE(entry(offset, 1), kEmptyGlyphWord);
    // The arena fills up somewhere between code 1 and code 254, and codes that no longer fit get
    // the empty glyph instead of failing the load.
    EXPECT_EQ(entry(offset, 254), kEmptyGlyphWord);  // no room left for it
}

TEST_F(Fonts, NamesEndAtABlankOrTheEighthCharacterAndIgnoreCase) {
    put_font("Z:\\VRFONTS\\VORLANE.VRF", FontFileBuilder().solid('A', 4));
    put_font("Z:\\VRFONTS\\ABCDEFGH.VRF", FontFileBuilder().solid('A', 5));
    EXPECT_GT(font_select(p, "VORLANE "), 0);
    EXPECT_EQ(font_select(p, "vorlane"), 1);  // cached: the same entry
    EXPECT_EQ(font_select(p, "Vorlane X"), 1);
    // Only the first eight characters count, so this finds ABCDEFGH.VRF.
    EXPECT_GT(font_select(p, "abcdefghij"), 0);
    EXPECT_EQ(p.fonts.font_count, 2);
    EXPECT_STREQ(p.fonts.table[0].name.data(), "VORLANE");
    EXPECT_STREQ(p.fonts.table[1].name.data(), "ABCDEFGH");
}

TEST_F(Fonts, ACachedFontIsNotReadAgainAndTheCourseDirectoryIsSecond) {
    FontFileBuilder b;
    b.line_advance = 12;
    put_font("C:\\ONLYHERE.VRF", b.solid('A', 4));
    ASSERT_GT(font_select(p, "ONLYHERE"), 0);
    // The file is overwritten with something that is no font, so a second read would fail instead
    // of returning 1.
    t->write_file("C:\\ONLYHERE.VRF", "changed on disk");
    EXPECT_EQ(font_select(p, "ONLYHERE"), 1);
    EXPECT_EQ(p.fonts.font_line_advance, 12);
    EXPECT_EQ(font_select(p, "NOWHERE"), -1);
}

TEST_F(Fonts, MetricsComeFromTheHeaderAtEverySelection) {
    FontFileBuilder a, b;
    a.cell_height = 9, a.line_advance = 11, a.spacing = 2;
    b.cell_height = 14, b.line_advance = 16, b.spacing = 0;
    put_font("Z:\\VRFONTS\\A.VRF", a.solid('A', 3));
    put_font("Z:\\VRFONTS\\B.VRF", b.solid('A', 3));
    ASSERT_GT(font_select(p, "A"), 0);
    ASSERT_GT(font_select(p, "B"), 0);
    p.fonts.font_line_advance = 40;  // an override, as the text command makes
    // Even a cached font sets its metrics again from its header, so the line advance of 40 gives
    // way to 11.
    ASSERT_EQ(font_select(p, "A"), 1);
    EXPECT_EQ(p.fonts.font_cell_height, 9);
    EXPECT_EQ(p.fonts.font_line_advance, 11);
    EXPECT_EQ(p.fonts.font_char_spacing, 2);
    const uint16_t current = p.fonts.current_font;

    t->write_file("Z:\\VRFONTS\\BROKEN.VRF", "GEM200");
    // A failed selection leaves the current font and its metrics in force.
    EXPECT_EQ(font_select(p, "BROKEN"), -1);
    EXPECT_EQ(p.fonts.current_font, current);
    EXPECT_EQ(p.fonts.font_line_advance, 11);
}

TEST_F(Fonts, TheThirtyThirdFontFlushesTheCache) {
    const std::string f = FontFileBuilder().solid('A', 4).build();
    for (int i = 0; i < 33; ++i) t->write_file("Z:\\VRFONTS\\F" + std::to_string(i) + ".VRF", f);
    // This load only finds out the converted size. It adds no cache entry, since selecting F0
    // below still returns the size and not 1.
    const int32_t size = font_load(p, "Z:\\VRFONTS\\F0.VRF", 0);
    for (int i = 0; i < 32; ++i) {
        ASSERT_EQ(font_select(p, "F" + std::to_string(i)), size);
        // Fonts follow each other with 4 bytes between them. Each converts to 564 + 4 + 8 = 576
        // bytes, so F1 starts at 580 and F2 at 1160.
        EXPECT_EQ(p.fonts.current_font, uint32_t(i * (size + 4)));
    }
    EXPECT_EQ(p.fonts.font_count, 32);
    EXPECT_EQ(font_select(p, "F0"), 1);
    // The table holds 32 fonts. One more empties it and starts again at the beginning of the
    // arena.
    ASSERT_EQ(font_select(p, "F32"), size);
    EXPECT_EQ(p.fonts.font_count, 1);
    EXPECT_EQ(p.fonts.current_font, 0);
    EXPECT_STREQ(p.fonts.table[0].name.data(), "F32");
    // The entry behind the last font already holds the position for the next one.
    EXPECT_EQ(p.fonts.table[1].offset, size + 4);
    EXPECT_GT(font_select(p, "F0"), 1);  // dropped: loaded again
}

TEST_F(Fonts, AFontThatMayNotFitFlushesByItsFileSize) {
    // The test uses the file's size, not the converted size.
    std::string big = FontFileBuilder().solid('A', 4).build();
    big.resize(10000, '\0');
    t->write_file("Z:\\VRFONTS\\BIG.VRF", big);
    put_font("Z:\\VRFONTS\\SMALL.VRF", FontFileBuilder().solid('A', 4));
    // 22768 + 10000 = 32768 still fits, while 22770 + 10000 is two bytes more and flushes the
    // cache, although the converted font is far smaller than 10000 bytes.
    for (uint16_t next : {uint16_t(22768), uint16_t(22770)}) {
        ASSERT_GT(font_select(p, "SMALL"), 0);
        p.fonts.table[1].offset = next;  // where the next font would go
        ASSERT_GT(font_select(p, "BIG"), 0);
        if (next == 22768) {
            EXPECT_EQ(p.fonts.font_count, 2);
            EXPECT_EQ(p.fonts.current_font, 22768);
        } else {
            EXPECT_EQ(p.fonts.font_count, 1);
            EXPECT_EQ(p.fonts.current_font, 0);
        }
        // Without this reset BIG would still be cached in the second round and the check for space
        // would not run.
        p.fonts.font_count = -1;
    }
}

TEST_F(Fonts, ForgetAndRestoreKeepTheSelectionAndItsOverrides) {
    put_font("Z:\\VRFONTS\\A.VRF", FontFileBuilder().solid('A', 4));
    ASSERT_GT(font_select(p, "A"), 0);
    // The file says 1, so a 5 after the restore can only be the override and not a value read
    // again from the header.
    p.fonts.font_char_spacing = 5;
    font_cache_forget(p);
    EXPECT_EQ(p.fonts.font_count, 0);
    EXPECT_FALSE(p.fonts.font_selected);
    font_cache_restore(p);
    EXPECT_TRUE(p.fonts.font_selected);
    EXPECT_EQ(p.fonts.font_count, 1);
    EXPECT_EQ(p.fonts.font_char_spacing, 5);
}

TEST_F(Fonts, CourseDirectoriesFollowTheHomeEntry) {
    // KURS has a font folder of its own and OHNE has none. Where the course directory lacks one,
    // the font directory falls back to the folder beside the program on Z:.
    t->make_folder("C:\\KURS");
    t->make_folder("C:\\KURS\\VRFONTS");
    t->make_folder("C:\\OHNE");
    struct Case {
        const char* start;
        const char* course;
        const char* home;
        int in_home;
        const char* course_dir;
        const char* font_dir;
    };
    // A matching tail is cut off the course path and the rest is the course directory:
    // C:\KURS\A.VRC without \KURS\A.VRC leaves C:\. If the home does not match, the result is 0
    // and the start directory is used.
    const Case cases[] = {
        {"C:\\", "C:\\KURS\\A.VRC", "", 1, "C:\\", "Z:\\VRFONTS\\"},
        {"C:\\KURS\\", "C:\\KURS\\A.VRC", "", 1, "C:\\KURS\\", "C:\\KURS\\VRFONTS\\"},
        {"C:\\OHNE\\", "C:\\KURS\\A.VRC", "", 0, "C:\\OHNE\\", "Z:\\VRFONTS\\"},
        // A home beginning with a backslash is a tail of the course path.
        {"C:\\", "C:\\KURS\\A.VRC", "\\A.VRC", 1, "C:\\KURS\\", "C:\\KURS\\VRFONTS\\"},
        {"C:\\", "C:\\KURS\\A.VRC", "\\KURS\\A.VRC", 1, "C:\\", "Z:\\VRFONTS\\"},
        {"C:\\", "C:\\KURS\\A.VRC", "\\B.VRC", 0, "C:\\", "Z:\\VRFONTS\\"},
        {"C:\\", "A.VRC", "\\A.VRC", 0, "C:\\", "Z:\\VRFONTS\\"},  // k < 3
        // Otherwise the home is the whole path.
        {"C:\\", "C:\\KURS\\A.VRC", "C:\\KURS\\A.VRC", 1, "C:\\KURS\\", "C:\\KURS\\VRFONTS\\"},
        {"C:\\", "C:\\KURS\\A.VRC", "C:\\KURS\\B.VRC", 0, "C:\\", "Z:\\VRFONTS\\"},
    };
    p.shell.program_path = "Z:\\vorlane.exe";  // the home's folder comes out upper case
    for (const Case& c : cases) {
        // The start directory and the course path are the inputs, and the call fills in course_dir
        // and font_dir. Both inputs are set anew for each case so that none depends on the one
        // before.
        p.shell.start_dir = c.start;
        p.shell.course_path = c.course;
        EXPECT_EQ(resolve_course_dirs(p, c.home), c.in_home) << c.course << " " << c.home;
        EXPECT_EQ(p.shell.course_dir, c.course_dir) << c.course << " " << c.home;
        EXPECT_EQ(p.shell.font_dir, c.font_dir) << c.course << " " << c.home;
    }
}

}  // namespace
}  // namespace vorlane
