#pragma once
// Command lines for tests written in the readable course format, so that a test says
// which field it sets and the command descriptions place the bytes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "course/course_format.h"

namespace vorlane {

inline std::string assembled_line(std::string_view text) {
    std::string bytes, field, message;
    EXPECT_TRUE(assemble_line(text, bytes, field, message))
        << text << ": " << field << " " << message;
    return bytes;
}

}  // namespace vorlane
