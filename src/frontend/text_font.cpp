/*
 * Takes the text-mode glyphs from the home folder and hands them to the video hardware only after
 * a complete read, so a failure leaves its font untouched.
 */
#include "frontend/text_font.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "frontend/posix_files.h"
#include "platform/machine.h"

namespace vorlane {

bool read_text_font(const std::string& home_folder, std::array<uint8_t, 4096>& font) {
    std::string path = home_folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += kTextFontFile;
    std::string bytes, why;
    // One byte over the font's size, so that a longer file cannot pass as its first 4096 bytes.
    if (!read_regular_file(path, bytes, why, font.size() + 1) || bytes.size() != font.size())
        return false;
    std::copy(bytes.begin(), bytes.begin() + 4096, font.begin());
    return true;
}

bool load_text_font(Machine& m, const std::string& home_folder) {
    std::array<uint8_t, 4096> font{};
    if (!read_text_font(home_folder, font)) return false;
    m.video.set_text_font(font.data());
    return true;
}

}  // namespace vorlane
