#include "png_read.h"

#include <png.h>

#include <cstring>

namespace vorlane {

bool read_png_rgb(const std::string& path, int max_width, int max_height,
                  std::vector<uint8_t>& rgb, int& width, int& height, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = std::string("not a PNG it can read (") + image.message + ")";
        return false;
    }
    if (image.width > png_uint_32(max_width) || image.height > png_uint_32(max_height)) {
        error = std::to_string(image.width) + "x" + std::to_string(image.height) +
                " pixels, larger than the screen's " + std::to_string(max_width) + "x" +
                std::to_string(max_height) + " (scale it down first)";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    width = int(image.width);
    height = int(image.height);
    rgb.assign(size_t(width) * height * 3, 0);
    const png_color black = {0, 0, 0};
    if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr)) {
        error = std::string("its pixels cannot be read (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace vorlane
