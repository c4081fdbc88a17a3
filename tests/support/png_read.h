#pragma once
// The pixels of a PNG file or buffer as 8-bit RGB, read by libpng's own decoder, so
// that pictures compare by what they show, not by how they were encoded.
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vorlane {

struct RgbPicture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    bool operator==(const RgbPicture&) const = default;
};

inline bool finish_png_read(png_image& image, RgbPicture& out) {
    image.format = PNG_FORMAT_RGB;
    out.w = int(image.width);
    out.h = int(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

inline bool read_png_file(const std::string& path, RgbPicture& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return png_image_begin_read_from_file(&image, path.c_str()) && finish_png_read(image, out);
}

inline bool read_png_memory(const std::vector<uint8_t>& file, RgbPicture& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return png_image_begin_read_from_memory(&image, file.data(), file.size()) &&
           finish_png_read(image, out);
}

}  // namespace vorlane
