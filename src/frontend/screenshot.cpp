/*
 * Encodes a picture as PNG in memory and only then hands the bytes to write_output_file, so a
 * failed encoding touches no file. write_png takes ready RGB pixels, while save_screenshot renders
 * an indexed frame from the Machine itself.
 */
#include "frontend/screenshot.h"

#include <cstring>
#include <vector>

#include "frontend/output_file.h"
#include "frontend/png_encode.h"
#include "platform/machine.h"

#if VORLANE_HAVE_LIBPNG
#include <png.h>
#endif

namespace vorlane {

namespace {

// The PNG file's bytes; empty when the picture cannot be encoded.
std::string png_bytes(const std::vector<uint8_t>& rgb, int width, int height) {
#if VORLANE_HAVE_LIBPNG
    png_image image;
    // libpng's simplified interface needs the structure zeroed before its fields are set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer, this call only works out the size needed; the second one fills the buffer.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), width * 3, nullptr))
        return std::string();
    std::string out(size, '\0');
    const bool ok =
        png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), width * 3, nullptr);
    png_image_free(&image);
    if (!ok) return std::string();
    // size now holds the bytes really written, which may be fewer than were set aside.
    out.resize(size);
    return out;
#else  // no libpng (the browser build): the project's own uncompressed PNG
    const std::vector<uint8_t> png = encode_png_rgb(rgb, width, height);
    return std::string(png.begin(), png.end());
#endif
}

}  // namespace

bool write_png(const std::string& host_path, const std::vector<uint8_t>& rgb, int width,
               int height, std::string* reason) {
    std::string why = "the picture cannot be encoded";
    // size_t keeps the product from overflowing int; a buffer too short for the picture is refused
    // before the encoder reads it.
    if (width > 0 && height > 0 && rgb.size() >= size_t(width) * height * 3) {
        const std::string png = png_bytes(rgb, width, height);
        if (!png.empty() && write_output_file(host_path, png, why)) return true;
    }
    if (reason) *reason = why;
    return false;
}

// Straight from video memory to a palette PNG: no mode shows more than 16 colours.
bool save_screenshot(Machine& m, const std::string& host_path, std::string* reason) {
    IndexedFrame frame;
    m.video.render_indexed(frame);
    const std::vector<uint8_t> png = encode_png_indexed(frame);
    std::string why = "the picture cannot be encoded";
    // why keeps the encoding message unless write_output_file, which is given it to fill, is
    // reached.
    if (!png.empty() &&
        write_output_file(host_path, std::string_view(reinterpret_cast<const char*>(png.data()),
                                                      png.size()),
                          why))
        return true;
    if (reason) *reason = why;
    return false;
}

}  // namespace vorlane
