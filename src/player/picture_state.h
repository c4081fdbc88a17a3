#pragma once
#include <string>

namespace vorlane {

// What the picture command remembers between calls.
struct PictureState {
    // The last picture file that could be opened: its directory is the second place
    // where later pictures are looked for. Empty at start.
    std::string last_picture_path;
};

}  // namespace vorlane
