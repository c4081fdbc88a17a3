#include "frontend/screenshot.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "frontend/png_encode.h"
#include "platform/machine.h"

#if VORLANE_HAVE_LIBPNG
#include <png.h>
#endif

namespace vorlane {

namespace {

// Written beside the target and renamed over it once complete.
bool write_file_bytes(const std::string& host_path, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return false;
    const std::string temp = host_path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temp.c_str(), host_path.c_str()) != 0) ok = false;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace

#if VORLANE_HAVE_LIBPNG

bool write_png(const std::string& host_path, const std::vector<uint8_t>& rgb, int width,
               int height) {
    if (width <= 0 || height <= 0 || rgb.size() < size_t(width) * height * 3) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    // Written beside the target and renamed over it once complete.
    const std::string temp = host_path + ".part";
    if (!png_image_write_to_file(&image, temp.c_str(), 0, rgb.data(), width * 3, nullptr)) {
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), host_path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

#else  // no libpng (the browser build): the project's own uncompressed PNG

bool write_png(const std::string& host_path, const std::vector<uint8_t>& rgb, int width,
               int height) {
    return write_file_bytes(host_path, encode_png_rgb(rgb, width, height));
}

#endif

// Straight from video memory to a palette PNG: no mode shows more than 16 colours.
bool save_screenshot(Machine& m, const std::string& host_path) {
    IndexedFrame frame;
    m.video.render_indexed(frame);
    return write_file_bytes(host_path, encode_png_indexed(frame));
}

}  // namespace vorlane
