/*
 * Draws PCX files through the player's 'l' command and checks the pixels and the paths, alerts and
 * colours it leaves behind. The reference tests take a file from netpbm, Ghostscript or the data
 * directory, decode it with pcxtoppm and compare the two pictures; the others build small files
 * whose pixels can be worked out by hand. A test writes its file to drive C first, then runs the
 * command line, then reads the screen. Tables of cases build a new fixture for each case, so
 * nothing is left over from the one before.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gfx/draw_fixture.h"
#include "gfx/pcx_reference.h"
#include "gfx/pictures.h"
#include "player/buffers.h"
#include "player/video_state.h"
#include "support/run_command.h"

namespace vorlane {
namespace {

// A point takes four characters and a small number one, so the place fills 1 to 4, the size 8 to
// 11, and the name runs from 12 to the end. `recorded` is overwritten when a picture is drawn, and
// erase mode fills with it.
std::string l_line(int x, int y, const std::string& name, int fg = 2, int mode = 1, int w = 0,
                   int h = 0, int recorded = 0) {
    return Cmd('l')
        .at(1, point(x, y))
        .at(5, small(fg))
        .at(6, small(recorded))
        .at(7, small(mode))
        .at(8, point(w, h))
        .text(12, name);
}

std::string real_file(const std::string& name) {
    std::ifstream in(std::string(VORLANE_SOURCE_DIR) + "/tests/data/pcx/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A 128-byte header with the fields the player reads, then `data`.
std::string pcx_file(int w, int h, int planes, int bytes_per_line, const std::string& data,
                     int xmin = 0) {
    std::string s(128, '\0');
    // PCX numbers are little-endian: 641 pixels give a last column of 640, 0x0280, stored as 0x80
    // 0x02.
    auto put16 = [&](size_t at, int v) {
        s[at] = char(v & 0xFF);
        s[at + 1] = char((v >> 8) & 0xFF);
    };
    s[0] = 10, s[1] = 5, s[2] = 1, s[3] = 1;
    put16(4, xmin);
    put16(8, xmin + w - 1);
    put16(10, h - 1);
    s[65] = char(planes);
    put16(66, bytes_per_line);
    return s + data;
}

// Sixteen colours in a pattern that changes along both axes and at odd places.
Rgb sixteen(int x, int y) {
    // The colours must all differ, as the reference finds an index by looking its colour up in the
    // palette.
    static const Rgb colours[16] = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},     {0, 0, 255},
                                    {255, 255, 0}, {255, 0, 255}, {0, 255, 255},   {255, 255, 255},
                                    {128, 0, 0},   {0, 128, 0},   {0, 0, 128},     {128, 128, 0},
                                    {128, 0, 128}, {0, 128, 128}, {128, 128, 128}, {64, 64, 64}};
    // At (4, 2) this is 28 / 3 = 9, plus 10, plus 8 % 3 = 2: 21 % 16 gives entry 5.
    return colours[(x * 7 / 3 + y * 5 + (x * y) % 3) % 16];
}

bool tools_present() {
    return tool_available("ppmtopcx") && tool_available("pcxtoppm") && tool_available("gs");
}

// A draw fixture whose active mode matches its display. The player's state stays after a picture,
// so a test can inspect it or run another line.
struct Pictures : DrawFixture {
    explicit Pictures(Display d = Display::Vga) : DrawFixture(d) {
        p.video.mode_active = d == Display::Vga   ? kModeVga
                              : d == Display::Ega ? kModeEga
                              : d == Display::Cga ? kModeCga
                                                  : kModeHercules;
    }

    // Erase mode goes back to 0, so a later call draws again. The tests expect 1 even for refused
    // and missing pictures, so the result does not tell whether anything was drawn.
    int show(const std::string& line, bool erase = false) {
        p.interp.erase_mode = erase;
        const int r = int(run_command(p, put_line(line)));
        p.interp.erase_mode = 0;
        return r;
    }
    // Pixels of the picture at (x0, y0) that differ from the reference's indices,
    // through `pixel_of` (index -> pixel value); the first one described in `where`.
    int mismatches(const IndexedImage& ref, int x0, int y0, int (*pixel_of)(int),
                   std::string& where) {
        int n = 0;
        // Only the reference's area is compared. The player may draw some columns more, as it
        // widens a picture to reach into its last byte, and those go unseen here.
        for (int y = 0; y < ref.height; ++y)
            for (int x = 0; x < ref.width; ++x)
                if (pixel(x0 + x, y0 + y) != pixel_of(ref.at(x, y)) && n++ == 0)
                    where = "at " + std::to_string(x) + "," + std::to_string(y);
        return n;
    }
    // Shows the file at (x0, y0) and compares it with its reference.
    void expect_like_reference(const std::string& pcx, int x0, int y0, int (*pixel_of)(int),
                               const std::string& what) {
        SCOPED_TRACE(what);
        // A tool that failed returns an empty string, caught here. ASSERT leaves only this
        // function, so the calling test goes on with its next case.
        ASSERT_GE(pcx.size(), 128u);
        IndexedImage ref;
        ASSERT_TRUE(reference_indices(pcx, ref));
        t->write_file("C:\\PIC.PCX", pcx);
        ASSERT_EQ(show(l_line(x0, y0, "PIC.PCX")), 1);
        std::string where;
        EXPECT_EQ(mismatches(ref, x0, y0, pixel_of, where), 0) << where;
    }
};

// Four-plane pictures keep their index as the pixel value. One-plane pictures agree on VGA and
// EGA, where ink gives 1 and white paper 0.
int same(int index) {
    return index;
}
// For one-plane pictures on two-colour displays, where ink is 0 and paper 1.
int inverted(int index) {
    return index ? 0 : 1;
}

TEST(PictureFiles, FourPlaneFilesOfNetpbmAndGhostscriptMatchTheReference) {
    if (!tools_present()) GTEST_SKIP() << "netpbm or Ghostscript missing";
    // At 72 dpi one PostScript unit is one pixel: a 13-pixel page cuts the 400-unit bar off, a
    // 633-pixel page shows it whole.
    const std::string ps =
        "1 0 0 setrgbcolor 0 0 5 4 rectfill 0 0 1 setrgbcolor 5 2 400 5 rectfill "
        "0 1 0 setrgbcolor 2 3 3 3 rectfill 1 1 0 setrgbcolor 100 0 moveto 600 9 lineto "
        "3 setlinewidth stroke 0.5 0.5 0.5 setrgbcolor 7 0 1 9 rectfill";
    struct Case {
        std::string what;
        std::string pcx;
        int x, y;
    };
    // The widths are chosen for their last byte: 13 pixels end inside the second, 633 = 79 * 8 + 1
    // put a single pixel in the eightieth, 17 need three. Starts such as x = 3 lie off a byte
    // border.
    const Case cases[] = {
        {"netpbm 13", netpbm_pcx(make_ppm(13, 9, sixteen), true), 3, 5},
        {"netpbm 633", netpbm_pcx(make_ppm(633, 11, sixteen), true), 0, 100},
        {"netpbm 1x1", netpbm_pcx(make_ppm(1, 1, sixteen), true), 639, 479},
        {"gs pcx16 13", ghostscript_pcx("pcx16", 13, 10, ps), 20, 0},
        {"gs pcx16 633", ghostscript_pcx("pcx16", 633, 10, ps), 1, 30},
        {"gs pcx16 17, lines padded", ghostscript_pcx("pcx16", 17, 10, ps), 600, 60},
    };
    for (const Case& c : cases) {
        Pictures d;
        d.expect_like_reference(c.pcx, c.x, c.y, same, c.what);
    }
}

TEST(PictureFiles, OnePlaneFilesDrawTheirBitsInTheTextColours) {
    if (!tools_present()) GTEST_SKIP() << "netpbm or Ghostscript missing";
    auto dots = [](int x, int y) { return (x * x + 3 * y) % 7 < 3; };
    const std::string ps = "0 0 0 setrgbcolor 0 0 5 4 rectfill 3 2 500 5 rectfill";
    struct Case {
        std::string what;
        std::string pcx;
    };
    const Case cases[] = {
        {"netpbm 13", netpbm_pcx(make_pbm(13, 9, dots), false)},
        {"netpbm 633", netpbm_pcx(make_pbm(633, 12, dots), false)},
        {"gs pcxmono 13", ghostscript_pcx("pcxmono", 13, 8, ps)},
        {"gs pcxmono 633", ghostscript_pcx("pcxmono", 633, 8, ps)},
        {"gs pcxmono 17, lines padded", ghostscript_pcx("pcxmono", 17, 8, ps)},
    };
    for (const Case& c : cases) {
        // Ink colour 2 is pixel value 1; the page under the picture is white (0).
        Pictures vga;
        vga.expect_like_reference(c.pcx, 5, 7, same, c.what + " on VGA");
        // On a two-colour display logical white is pixel value 1, any ink 0.
        Pictures cga(Display::Cga);
        cga.expect_like_reference(c.pcx, 5, 7, inverted, c.what + " on CGA");
    }
}

TEST(PictureFiles, RealFilesMatchTheReference) {
    if (!tool_available("pcxtoppm")) GTEST_SKIP() << "netpbm missing";
    struct Case {
        const char* file;
        Display display;
        int (*pixel_of)(int);
    };
    const Case cases[] = {
        {"twelvemonkeys_rose.pcx", Display::Vga, same},      // 6 bytes a line for 38 pixels
        {"twelvemonkeys_DARKSTAR.PCX", Display::Vga, same},  // 12 for 88, trailing bytes
        {"twelvemonkeys_no-palette-monochrome.pcx", Display::Ega, same},
        {"pillow_pil184.pcx", Display::Vga, same},             // xmin = ymin = 1
        {"twelvemonkeys_CGA_BW.PCX", Display::Cga, inverted},  // the whole CGA screen
        {"twelvemonkeys_CGA_BW.PCX", Display::Hercules, inverted},
    };
    for (const Case& c : cases) {
        Pictures d(c.display);
        d.expect_like_reference(real_file(c.file), 0, 0, c.pixel_of, c.file);
    }
}

TEST(PictureFiles, FilesTheFormatRefusesOrMisreadsDrawSafely) {
    struct Case {
        const char* file;
        bool draws;
    };
    const Case cases[] = {
        {"twelvemonkeys_animals.pcx", false},            // three planes
        {"pillow_ossfuzz-4836216264589312.pcx", false},  // no bytes per line
        {"twelvemonkeys_CGA_RGBI.PCX", true},            // two bits a pixel, read as one
    };
    for (const Case& c : cases) {
        Pictures d;
        const uint64_t before = d.region_hash(0, 0, 639, 479);
        d.t->write_file("C:\\PIC.PCX", real_file(c.file));
        EXPECT_EQ(d.show(l_line(0, 0, "PIC.PCX")), 1);
        EXPECT_EQ(d.region_hash(0, 0, 639, 479) != before, c.draws) << c.file;
        // The path is kept even for a refused file; finding it is enough. A missing file leaves
        // the path alone.
        EXPECT_EQ(d.p.pictures.last_picture_path, "PIC.PCX");
    }
}

TEST(PictureFiles, TheOnePixelPictureOfFourPlanesHasIndexThree) {
    Pictures d;
    d.t->write_file("C:\\P.PCX", real_file("pillow_p_4_planes.pcx"));
    d.show(l_line(50, 60, "P.PCX"));
    EXPECT_EQ(d.pixel(50, 60), 3);
}

TEST(Pictures, BigPicturesGoLineByLineSmallOnesInOnePiece) {
    if (!tools_present()) GTEST_SKIP() << "netpbm missing";
    struct Case {
        std::string pcx;
        int rows;  // of the last chunk, as the scratch buffer's image header holds it
    };
    // 640 x 480 in four planes is 4 * 80 * 480 = 153,600 bytes and goes out a line at a time; 200
    // x 100 in one plane is 25 * 100 = 2,500 and goes out whole.
    const Case cases[] = {
        {netpbm_pcx(make_ppm(640, 480, sixteen), true), 1},
        {netpbm_pcx(make_pbm(200, 100, [](int x, int y) { return (x ^ y) & 4; }), false), 100},
    };
    for (const Case& c : cases) {
        Pictures d;
        d.expect_like_reference(c.pcx, 0, 0, same, "rows " + std::to_string(c.rows));
        const uint8_t* s = scratch_buffer(d.p);
        EXPECT_EQ(s[2] | s[3] << 8, c.rows);
    }
}

TEST(Pictures, TheWidthIsClampedToTheScanLine) {
    // 633 pixels of 80 bytes stay 633; 630 become 633 and 700 become 640. Every data
    // byte is 0xC1 0xFF (one byte of eight ink pixels).
    struct Case {
        int header_width, drawn;
    };
    // The 80 bytes set both bounds: the picture must reach into its last byte, 79 * 8 + 1 = 633,
    // and can't pass its end, 80 * 8 = 640. Even a header width of 8 is therefore drawn 633 wide.
    for (const Case c : {Case{633, 633}, Case{630, 633}, Case{700, 640}, Case{8, 633}}) {
        Pictures d;
        std::string data;
        for (int i = 0; i < 80; ++i) data += "\xC1\xFF";
        d.t->write_file("C:\\W.PCX", pcx_file(c.header_width, 1, 1, 80, data));
        d.show(l_line(0, 10, "W.PCX"));
        EXPECT_EQ(d.pixel(c.drawn - 1, 10), 1) << c.header_width;
        if (c.drawn < 640) {
            EXPECT_EQ(d.pixel(c.drawn, 10), 0) << c.header_width;
        }
    }
}

TEST(Pictures, RefusedPicturesDrawNothingAndRaiseNoAlert) {
    // 0x0F is below 0xC0, so each byte stands for itself. Four planes of two bytes make one good
    // line, which leaves the display as the reason for refusal.
    const std::string row4(4 * 2, '\x0F');
    struct Case {
        const char* what;
        Display display;
        std::string file;
    };
    std::string not_pcx = pcx_file(8, 2, 1, 1, "\xFF\xFF");
    not_pcx[0] = 11;
    // The 641-pixel case needs its 81 bytes a line: with 80 the width would be cut to 640 and the
    // picture drawn, as happens to 700 in the test above.
    const Case cases[] = {
        {"four planes on CGA", Display::Cga, pcx_file(16, 1, 4, 2, row4)},
        {"four planes on Hercules", Display::Hercules, pcx_file(16, 1, 4, 2, row4)},
        {"one pixel wider than VGA", Display::Vga, pcx_file(641, 1, 1, 81, std::string(81, '\0'))},
        {"one line taller than EGA", Display::Ega, pcx_file(8, 351, 1, 1, "")},
        {"no bytes per line", Display::Vga, pcx_file(8, 2, 1, 0, "\xFF\xFF")},
        {"three planes", Display::Vga, pcx_file(8, 2, 3, 1, "\xFF\xFF\xFF")},
        {"not made by the PCX maker", Display::Vga, not_pcx},
        {"shorter than its header", Display::Vga, std::string("\x0A\x05", 2)},
    };
    for (const Case& c : cases) {
        Pictures d(c.display);
        const uint64_t before = d.region_hash(0, 0, 100, 20);
        d.t->write_file("C:\\R.PCX", c.file);
        EXPECT_EQ(d.show(l_line(0, 0, "R.PCX")), 1);
        EXPECT_EQ(d.region_hash(0, 0, 100, 20), before) << c.what;
        EXPECT_EQ(d.p.shell.alert_text, "") << c.what;
    }
}

TEST(Pictures, AFileThatEndsEarlyGoesOnWithBytesOfAllOnes) {
    // Four planes of 16 x 3: the first line is all 0 bytes, then the file ends, so the
    // rest decodes from 0xFF markers repeating 0xFF: pixel value 15.
    Pictures d;
    // 0xC8 is a run of eight: four planes of two bytes, just the first line. The length 2 is given
    // because the string would otherwise end at its zero byte.
    d.t->write_file("C:\\E.PCX", pcx_file(16, 3, 4, 2, std::string("\xC8\x00", 2)));
    d.show(l_line(10, 10, "E.PCX"));
    EXPECT_EQ(d.pixel(10, 10), 0);
    EXPECT_EQ(d.pixel(25, 10), 0);
    EXPECT_EQ(d.pixel(10, 11), 15);
    EXPECT_EQ(d.pixel(25, 12), 15);
    EXPECT_EQ(d.pixel(26, 12), 0);  // the page beside it
}

TEST(Pictures, ARunGoesOnAcrossLinesAndChunks) {
    // 16 x 2 of one plane, 2 bytes a line: one run of four 0xF0 bytes fills both.
    Pictures d;
    // 0xC4 is a run of four, and 0xF0 sets the left four pixels of each byte: columns 0 to 3 and 8
    // to 11 are ink.
    d.t->write_file("C:\\R.PCX", pcx_file(16, 2, 1, 2, "\xC4\xF0"));
    d.show(l_line(0, 0, "R.PCX"));
    for (int y = 0; y < 2; ++y)
        for (int x : {0, 3, 8, 11}) EXPECT_EQ(d.pixel(x, y), 1) << x << "," << y;
    // If the run were dropped at the end of a line, the second line would come from past the file
    // as all ones and these would be ink.
    EXPECT_EQ(d.pixel(4, 1), 0);
    EXPECT_EQ(d.pixel(12, 1), 0);
}

TEST(Pictures, FourPlanesFollowTheWriteMode) {
    // 0xC2 0xFF fills the two bytes of plane 0 and the six zeros clear planes 1 to 3, so all 16
    // pixels have value 1.
    const std::string data = std::string("\xC2\xFF", 2) + std::string(6, '\0');  // plane 0
    Pictures d;
    d.paint(0, 0, 40, 10, 2);  // red: pixel value 1
    d.t->write_file("C:\\X.PCX", pcx_file(16, 1, 4, 2, data));
    d.show(l_line(0, 0, "X.PCX", 2, 3));  // XOR
    EXPECT_EQ(d.pixel(0, 0), 0);          // 1 XOR 1
    d.show(l_line(0, 0, "X.PCX", 2, 3));
    EXPECT_EQ(d.pixel(0, 0), 1);
    d.show(l_line(0, 0, "X.PCX", 2, 2));  // replace
    EXPECT_EQ(d.pixel(15, 0), 1);
    EXPECT_EQ(d.pixel(16, 0), 1);  // the red page beside it
}

TEST(Pictures, ColoursAndTheRecordedColourOfTheLine) {
    Pictures d;
    d.paint(0, 0, 50, 50, 4);  // blue under the picture's corner
    d.t->write_file("C:\\M.PCX", pcx_file(8, 1, 1, 1, "\x0F"));
    const Pos line = d.put_line(l_line(0, 0, "M.PCX", 3, 1));
    run_command(d.p, line);
    // The command writes the colour it found under the picture's corner into its own line, as a
    // character counted from 32. The 0 put there by l_line becomes 4.
    EXPECT_EQ(d.p.course.at(line + 6), 32 + 4);
    EXPECT_EQ(d.pixel(0, 0), d.p.draw.colour_map[4]);  // 0 bits in the recorded colour
    EXPECT_EQ(d.pixel(7, 0), d.p.draw.colour_map[3]);  // 1 bits in the ink
    EXPECT_EQ(d.p.draw.text_fg, 3);
    EXPECT_EQ(d.p.draw.text_bg, 4);
    EXPECT_EQ(d.p.draw.draw_colour, 3);
}

TEST(Pictures, EraseModeFillsTheRecordedBoxWithoutOpeningTheFile) {
    for (int mode = 0; mode <= 2; ++mode) {
        Pictures d;
        int opens = 0;
        d.t->files.refuse_open = [&](const std::string&, HostOpen) { return ++opens, false; };
        // The size is measured to the last pixel: 30 x 5 from (10, 20) ends at (40, 25). The fill
        // uses recorded colour 5, not ink 2.
        d.show(l_line(10, 20, "NONE.PCX", 2, mode, 30, 5, 5), true);
        EXPECT_EQ(opens, 0) << mode;
        const int cyan = d.p.draw.colour_map[5];
        EXPECT_EQ(d.pixel(10, 20), cyan) << mode;
        EXPECT_EQ(d.pixel(40, 25), cyan) << mode;
        EXPECT_EQ(d.pixel(41, 25), 0) << mode;
        EXPECT_EQ(d.p.shell.alert_text, "") << mode;
    }
}

TEST(Pictures, EraseModeInXorDrawsThePictureAgain) {
    Pictures d;
    const uint64_t before = d.region_hash(0, 0, 40, 10);
    d.t->write_file("C:\\X.PCX", pcx_file(16, 2, 4, 2, "\x12\x34\x56\x78\x9A\xBC\x0E\xF0"));
    const Pos line = d.put_line(l_line(3, 3, "X.PCX", 2, 3));
    run_command(d.p, line);
    EXPECT_NE(d.region_hash(0, 0, 40, 10), before);
    d.p.interp.erase_mode = 1;
    run_command(d.p, line);
    EXPECT_EQ(d.region_hash(0, 0, 40, 10), before);
}

TEST(Pictures, TheSecondPlaceIsTheDirectoryOfTheLastPicture) {
    Pictures d;
    d.t->make_folder("C:\\ART");
    // 0xFF marks a run of 63 whose value, past the end of the file, reads as 0xFF, so all eight
    // pixels are ink.
    const std::string pic = pcx_file(8, 1, 1, 1, "\xFF");
    d.t->write_file("C:\\ART\\ONE.PCX", pic);
    d.t->write_file("C:\\ART\\TWO.PCX", pic);
    // This has to come first: it leaves C:\ART as the directory the next two lines fall back on.
    d.show(l_line(0, 0, "C:\\ART\\ONE.PCX"));
    EXPECT_EQ(d.p.pictures.last_picture_path, "C:\\ART\\ONE.PCX");
    EXPECT_EQ(d.p.shell.picture_mask, "C:\\ART\\*.PCX");
    // Not in the current directory: found beside the last picture, also when the
    // line names another directory.
    d.show(l_line(0, 5, "TWO.PCX"));
    EXPECT_EQ(d.pixel(0, 5), 1);
    EXPECT_EQ(d.p.pictures.last_picture_path, "C:\\ART\\TWO.PCX");
    d.show(l_line(0, 7, "C:\\ELSE\\ONE.PCX"));
    EXPECT_EQ(d.pixel(0, 7), 1);
    EXPECT_EQ(d.p.shell.alert_text, "");
}

TEST(Pictures, ALeadingBackslashNamesAFileInTheCourseDirectory) {
    Pictures d;
    d.t->make_folder("C:\\KURS");
    d.p.shell.course_dir = "C:\\KURS\\";
    d.t->write_file("C:\\KURS\\BILD.PCX", pcx_file(8, 1, 1, 1, "\xFF"));
    d.show(l_line(0, 0, "\\BILD.PCX"));
    EXPECT_EQ(d.pixel(0, 0), 1);
    EXPECT_EQ(d.p.pictures.last_picture_path, "C:\\KURS\\BILD.PCX");
}

TEST(Pictures, AMissingFileRaisesTheAlertAndKeepsThePaths) {
    Pictures d;
    // C:\ART is not created here, so the second place fails as well as the first.
    d.p.pictures.last_picture_path = "C:\\ART\\ONE.PCX";
    EXPECT_EQ(d.show(l_line(0, 0, "GONE.PCX")), 1);
    EXPECT_EQ(d.p.shell.alert_text, "Datei nicht gefunden");
    EXPECT_EQ(d.p.pictures.last_picture_path, "C:\\ART\\ONE.PCX");
    EXPECT_EQ(d.p.shell.picture_mask, "C:\\*.PCX");
}

TEST(Pictures, ShortLinesAndPicturesAtTheScreensEdgeAreSafe) {
    Pictures d;
    // Sixteen 0xC1 bytes make eight runs of one, enough for the first line of four planes by two
    // bytes. The second line comes from past the end.
    d.t->write_file("C:\\E.PCX", pcx_file(16, 2, 4, 2, std::string(16, '\xC1')));
    EXPECT_EQ(d.show(l_line(1023, 1023, "E.PCX")), 1);
    EXPECT_EQ(d.show(l_line(630, 478, "E.PCX")), 1);
    // These lines end before the name at character 12, so the command has to cope with absent
    // fields.
    EXPECT_EQ(d.show("l"), 1);
    EXPECT_EQ(d.show("l@@@@"), 1);
}

}  // namespace
}  // namespace vorlane
