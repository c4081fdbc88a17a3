/*
 * Builds complete PNG files in memory from packed 4-bit palette frames or 8-bit RGB pixels. Both
 * encoders check their input, put a filter byte before each row, wrap the rows in a zlib stream
 * and hand that to png_file, which writes the chunks in order. Input that fails the check gives an
 * empty vector. Indexed frames are compressed when zlib is built in; RGB images always use stored
 * blocks.
 */
#include "frontend/png_encode.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "platform/video.h"

#if VORLANE_HAVE_ZLIB
#include <zlib.h>
#endif

namespace vorlane {

namespace {

#if !VORLANE_HAVE_ZLIB
// Each entry is the CRC effect of one byte, taken lowest bit first. For n = 128, seven shifts
// leave 1 and the eighth step gives 0xEDB88320.
std::array<uint32_t, 256> crc_table() {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}
#endif

uint32_t chunk_crc(const uint8_t* data, size_t n, uint32_t crc = 0) {
#if VORLANE_HAVE_ZLIB
    return uint32_t(::crc32(crc, data, uInt(n)));
#else
    static const std::array<uint32_t, 256> table = crc_table();
    // Inverted before and after the loop, as zlib's crc32 does inside, so both branches give the
    // same value.
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
#endif
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    // Highest byte first, as PNG wants: 640 becomes 00 00 02 80.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    // Taken after the length is written, because the CRC covers the type and data but not the
    // length. An index stays good when the inserts move the buffer.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, chunk_crc(&out[start], out.size() - start));
}

// The zlib stream of the filtered rows: a header, stored blocks of at most 65535
// bytes, the Adler-32 of the data.
std::vector<uint8_t> zlib_stored(const std::vector<uint8_t>& raw) {
    // The length field of a stored block has 16 bits, so 65535 is its largest value.
    constexpr size_t kBlock = 65535;
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t at = 0;
    do {
        // 70000 bytes make a block of 65535 with flag 0, then one of 4465 with flag 1. Exactly
        // 65535 bytes make a single last block.
        size_t n = raw.size() - at < kBlock ? raw.size() - at : kBlock;
        bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        // Length and then its complement, low byte first: 4465 is 0x1171, written 71 11 8E EE.
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // Unlike the block lengths, the checksum goes highest byte first. Both sums stay below 65521,
    // so each fits its 16 bits.
    put32(z, b << 16 | a);
    return z;
}

// The zlib stream of the filtered rows: deflated where zlib is at hand. Screens are
// mostly runs of one colour, which the fastest level packs nearly as small as the
// best and many times faster.
std::vector<uint8_t> zlib_stream(const std::vector<uint8_t>& raw) {
#if VORLANE_HAVE_ZLIB
    // Holds the room available going in and the bytes written coming out, hence the resize. If
    // compress2 fails, the stored form below is used.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_SPEED) == Z_OK) {
        z.resize(size);
        return z;
    }
#endif
    return zlib_stored(raw);
}

// The signature, the header, the palette if any, the image data and the end.
std::vector<uint8_t> png_file(int width, int height, uint8_t depth, uint8_t colour_type,
                              const std::vector<uint8_t>& palette,
                              const std::vector<uint8_t>& idat) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, uint32_t(width));
    put32(header, uint32_t(height));
    header.insert(header.end(), {depth, colour_type, 0, 0, 0});  // no interlace
    chunk(out, "IHDR", header);
    // The palette has to come before the image data.
    if (!palette.empty()) chunk(out, "PLTE", palette);
    chunk(out, "IDAT", idat);
    chunk(out, "IEND", {});
    return out;
}

// Rows of `row` bytes, each behind its filter byte (none).
std::vector<uint8_t> filtered_rows(const uint8_t* pixels, size_t row, int height) {
    std::vector<uint8_t> raw;
    // One extra byte a row: a 2 by 2 RGB image has rows of 6 bytes and takes 14.
    raw.resize((row + 1) * size_t(height));
    uint8_t* dst = raw.data();
    for (int y = 0; y < height; ++y) {
        *dst++ = 0;
        std::memcpy(dst, pixels + row * size_t(y), row);
        dst += row;
    }
    return raw;
}

}  // namespace

std::vector<uint8_t> encode_png_indexed(const IndexedFrame& frame) {
    const int w = frame.width, h = frame.height;
    // Two pixels share a byte, so odd widths are refused, and 4 bits can name at most 16 colours.
    if (w <= 0 || h <= 0 || w % 2 || frame.colours < 1 || frame.colours > 16 ||
        frame.pixels.size() < size_t(frame.row_bytes()) * size_t(h))
        return {};
    // Three bytes a colour, and only for the colours in use: 16 take 48 bytes.
    const std::vector<uint8_t> palette(frame.palette.begin(),
                                       frame.palette.begin() + 3 * frame.colours);
    return png_file(w, h, 4, 3, palette,
                    zlib_stream(filtered_rows(frame.pixels.data(), size_t(frame.row_bytes()), h)));
}

std::vector<uint8_t> encode_png_rgb(const std::vector<uint8_t>& rgb, int width, int height) {
    // Three bytes a pixel: 640 by 480 needs 921600. Bytes beyond that are ignored.
    if (width <= 0 || height <= 0 || rgb.size() < size_t(width) * size_t(height) * 3) return {};
    return png_file(width, height, 8, 2, {},
                    zlib_stored(filtered_rows(rgb.data(), size_t(width) * 3, height)));
}

}  // namespace vorlane
