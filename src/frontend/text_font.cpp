#include "frontend/text_font.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "platform/machine.h"

namespace vorlane {

bool load_text_font(Machine& m, const std::string& home_folder) {
    std::string path = home_folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += kTextFontFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::array<uint8_t, 4097> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (in.gcount() != 4096) return false;
    m.video.set_text_font(bytes.data());
    return true;
}

}  // namespace vorlane
