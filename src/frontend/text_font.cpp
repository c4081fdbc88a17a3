#include "frontend/text_font.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "platform/machine.h"

namespace vorlane {

bool read_text_font(const std::string& home_folder, std::array<uint8_t, 4096>& font) {
    std::string path = home_folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += kTextFontFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::array<uint8_t, 4097> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (in.gcount() != 4096) return false;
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
