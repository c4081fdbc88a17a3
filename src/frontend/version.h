#pragma once
#include <string>

namespace vorlane {

const char* version_string();
// What --version prints for PROGRAM: "PROGRAM VERSION", then the copyright and the
// licence, as GNU programs do.
std::string version_text(const char* program);

// The options every tool has: for "--help" or "-h" prints the usage, for "--version"
// the version text, and gives true (the tool then ends with exit code 0).
bool help_or_version(const std::string& arg, const char* program, const char* usage);

// "unknown option ARG", and "; did you mean --NAME?" when ARG is a near miss of a long
// option that the usage text names.
std::string unknown_option(const std::string& arg, const char* usage);

}  // namespace vorlane
