#pragma once
#include <string>

namespace vorlane {

const char* version_string();
// What --version prints for PROGRAM: "PROGRAM VERSION", then the copyright and the
// licence, as GNU programs do.
std::string version_text(const char* program);

}  // namespace vorlane
