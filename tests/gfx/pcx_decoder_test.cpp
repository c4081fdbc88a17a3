/*
 * Checks the reading of PCX pictures from the bytes up: a source that may deliver little at a
 * time, the buffered input on top of it, and the run-length decoder that draws on that input and
 * keeps an unfinished run between calls. Other tests cover the header parser, the size and chunk
 * arithmetic, and the sentence that says why a picture is not shown. The input is built in memory,
 * so no picture files are needed.
 */
#include "gfx/pcx_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane {
namespace {

// Bytes handed out at most `piece` at a time; every read is recorded.
class Bytes final : public PcxSource {
public:
    explicit Bytes(std::string s, int piece = 1 << 20) : s_(std::move(s)), piece_(piece) {}
    int read(uint8_t* buffer, int n) override {
        reads.push_back(n);
        // Once the string is used up this gives 0, which is how the reader learns that nothing is
        // left.
        int k = std::min({n, piece_, int(s_.size() - at_)});
        for (int i = 0; i < k; ++i) buffer[i] = uint8_t(s_[at_++]);
        return k;
    }
    std::vector<int> reads;

private:
    std::string s_;
    int piece_;
    size_t at_ = 0;
};

std::string decode(const std::string& file, std::vector<size_t> calls, int piece = 1 << 20) {
    // One input and one decoder serve all the calls, so a run left over from one call has to be
    // continued by the next.
    Bytes source(file, piece);
    PcxInput in(source);
    PcxRunLength rle;
    std::string out;
    for (size_t n : calls) {
        // The '?' filling stays visible in the result if the decoder writes fewer than n bytes.
        std::string part(n, '?');
        rle.decode(in, reinterpret_cast<uint8_t*>(part.data()), n);
        out += part;
    }
    return out;
}

TEST(PcxRunLength, MarkersLiteralsAndRunsThatCarryOver) {
    struct Case {
        std::string file;
        std::vector<size_t> calls;
        std::string out;
    };
    // A byte above 0xC0 is a marker whose low six bits count the repeats of the byte after it:
    // 0xC3 0xAA gives three times 0xAA. That second byte is taken as it is, even when it looks
    // like a marker.
    const Case cases[] = {
        {"\x01\x02\x03", {3}, "\x01\x02\x03"},
        {"\xC0\x05", {2}, "\xC0\x05"},      // 0xC0 stands for itself
        {"\xC1\x07\x08", {2}, "\x07\x08"},  // a run of one
        {"\xC3\xAA\x01", {4}, "\xAA\xAA\xAA\x01"},
        {"\xC5\x09", {2, 1, 2}, std::string(5, '\x09')},  // carried over calls
        {"\xC2\xC1\xC2\xC0", {4}, "\xC1\xC1\xC0\xC0"},    // markers as run values
        {"\x11", {3}, "\x11\xFF\xFF"},                    // 0xFF past the end
        {"", {70}, std::string(70, '\xFF')},              // 0xFF 0xFF: 63 of 0xFF
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.file, c.calls), c.out);

    // 0xFF carries the largest count, 63; the 64th byte shows that the run stops there.
    std::string run63 = decode("\xFF\x5A\x01", {64});
    EXPECT_EQ(run63, std::string(63, '\x5A') + "\x01");
}

TEST(PcxInput, ReadsThroughAFourKilobyteBufferWhateverTheSourceDelivers) {
    std::string file;
    // The values stay below 0xC0, so no byte of the file can be mistaken for the 0xFF returned
    // past the end.
    for (int i = 0; i < 10000; ++i) file += char(i % 0xC0);
    for (int piece : {1, 7, 4096, 1 << 20}) {
        Bytes source(file, piece);
        PcxInput in(source);
        bool same = true;
        for (size_t i = 0; i < file.size(); ++i) same &= in.next() == uint8_t(file[i]);
        EXPECT_TRUE(same) << piece;
        EXPECT_EQ(in.next(), 0xFF);
        EXPECT_EQ(in.next(), 0xFF);
        for (int n : source.reads) EXPECT_EQ(n, 4096);
        // Once the end is seen the source is not asked again.
        const size_t reads = source.reads.size();
        in.next();
        EXPECT_EQ(source.reads.size(), reads);
    }
}

// Both corners are inclusive, hence the - 1. The origin is not 0, so code that takes xmax for the
// width fails.
PcxHeader header(int w, int h, int planes, int b) {
    PcxHeader x;
    x.manufacturer = 10;
    x.xmin = 3;
    x.xmax = uint16_t(3 + w - 1);
    x.ymin = 5;
    x.ymax = uint16_t(5 + h - 1);
    x.planes = uint8_t(planes);
    x.bytes_per_line = uint16_t(b);
    return x;
}

TEST(PcxGeometry, WidthClampChunksAndRefusals) {
    struct Case {
        int w, h, planes, b;
        bool sixteen;
        bool ok;
        int width, rows;
    };
    // The width is held to what b bytes a line can mean, from 8 * (b - 1) + 1 to 8 * b: with b =
    // 80, 630 becomes 633 and 700 becomes 640. The screen limit applies after that. A chunk holds
    // 16380 / (b * planes) rows, but only one if the picture has more rows than fit.
    const Case cases[] = {
        {640, 480, 4, 80, true, true, 640, 1},  // 16380 / 320 = 51 < 480: line by line
        {640, 51, 4, 80, true, true, 640, 51},  // fits one chunk
        {640, 52, 4, 80, true, true, 640, 1},   {200, 100, 1, 25, false, true, 200, 655},
        {633, 10, 1, 80, true, true, 633, 204}, {630, 10, 1, 80, true, true, 633, 204},
        {700, 10, 1, 80, true, true, 640, 204}, {1, 1, 4, 2, true, true, 9, 2047},
        {16, 1, 4, 2, false, false, 0, 0},  // four planes on a two-colour display
        {16, 1, 3, 2, true, false, 0, 0},       {16, 1, 2, 2, true, false, 0, 0},
        {641, 1, 1, 81, true, false, 0, 0},    // one pixel wider than the screen
        {640, 481, 1, 80, true, false, 0, 0},  // one line taller
        {8, 1, 1, 0, true, false, 0, 0},       // no bytes per line
        {8, 1, 1, 65535, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        PcxGeometry g;
        const bool ok = pcx_geometry(header(c.w, c.h, c.planes, c.b), c.sixteen, 640, 480, g);
        EXPECT_EQ(ok, c.ok) << c.w << "x" << c.h << " b=" << c.b;
        if (!ok || !c.ok) continue;
        EXPECT_EQ(g.width, c.width) << c.w;
        EXPECT_EQ(g.height, c.h);
        EXPECT_EQ(g.rows_per_chunk, c.rows) << c.w << "x" << c.h;
    }
    PcxHeader wrong = header(8, 1, 1, 1);
    wrong.manufacturer = 11;
    PcxGeometry g;
    EXPECT_FALSE(pcx_geometry(wrong, true, 640, 480, g));
    // A bottom above the top leaves nothing to draw.
    PcxHeader upside = header(8, 1, 1, 1);
    // ymin is 5, so the height comes to 2 - 5 + 1 = -2. The geometry is still accepted, so its
    // users must cope with heights of 0 or less.
    upside.ymax = 2;
    ASSERT_TRUE(pcx_geometry(upside, true, 640, 480, g));
    EXPECT_LE(g.height, 0);
}

// Every picture the player does not show as made is told why, in words; those it
// shows are not.
TEST(PcxNotShown, SaysWhyForEachKindThatShowsNothing) {
    const std::string shown_kinds =
        "; the player shows pictures of 1 bit a pixel: 2 colours (1 plane) or 16 (4 planes, "
        "in EGA and VGA modes)";
    struct Case {
        int w, h, planes, bits, b;
        bool sixteen;
        std::string why;
    };
    // An empty reason means the picture is shown. One without rows gets a reason here, although
    // pcx_geometry accepts it.
    const Case cases[] = {
        {40, 30, 1, 1, 5, false, ""},
        {40, 30, 4, 1, 5, true, ""},
        {640, 480, 4, 1, 80, true, ""},
        {64, 48, 3, 8, 64, true, "24-bit colour (3 planes of 8 bits)" + shown_kinds},
        {40, 30, 1, 8, 40, true, "256 colours (8 bits a pixel)" + shown_kinds},
        {239, 157, 3, 1, 30, true, "8 colours (3 planes)" + shown_kinds},
        {320, 200, 1, 2, 80, true, "4 colours (2 bits a pixel)" + shown_kinds},
        {8, 8, 2, 4, 4, true, "2 planes of 4 bits a pixel" + shown_kinds},
        {40, 30, 4, 1, 5, false, "16 colours (4 planes), which only EGA and VGA modes show"},
        {641, 1, 1, 1, 81, true, "641x1 pixels, larger than the screen (640x480)"},
        {700, 1, 1, 1, 80, true, ""},  // as wide as its lines: 640
        {8, 1, 1, 1, 0, true, "its header gives no bytes per line"},
        {8, 0, 1, 1, 1, true, "its header gives no rows (ymax is below ymin)"},
    };
    for (const Case& c : cases) {
        PcxHeader h = header(c.w, c.h, c.planes, c.b);
        h.bits_per_pixel = uint8_t(c.bits);
        EXPECT_EQ(pcx_not_shown(h, c.sixteen, 640, 480), c.why)
            << c.w << "x" << c.h << " " << c.planes << "x" << c.bits;
    }
    PcxHeader wrong = header(8, 1, 1, 1);
    wrong.bits_per_pixel = 1;
    wrong.manufacturer = 0x89;
    EXPECT_EQ(pcx_not_shown(wrong, true, 640, 480), "not a PCX file (its first byte is not 10)");
}

TEST(PcxHeader, FieldsAreLittleEndian) {
    uint8_t b[128] = {};
    b[0] = 10;
    b[3] = 8;
    // The two bytes of xmin differ, so reading them in the wrong order would give 0x3412.
    b[4] = 0x34, b[5] = 0x12, b[6] = 1, b[8] = 0x7F, b[9] = 2, b[10] = 0xC7;
    b[65] = 4;
    b[66] = 80;
    const PcxHeader h = parse_pcx_header(b);
    EXPECT_EQ(h.xmin, 0x1234);
    EXPECT_EQ(h.ymin, 1);
    EXPECT_EQ(h.xmax, 0x27F);
    EXPECT_EQ(h.ymax, 0xC7);
    EXPECT_EQ(h.planes, 4);
    EXPECT_EQ(h.bytes_per_line, 80);
    EXPECT_EQ(h.bits_per_pixel, 8);
}

}  // namespace
}  // namespace vorlane
