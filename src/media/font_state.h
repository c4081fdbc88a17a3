#pragma once
#include <cstdint>
#include <string>

namespace vorlane {

// Font cache, current font and the course and font directories.
struct FontState {
    std::string course_dir;
    std::string font_dir;
};

}  // namespace vorlane
