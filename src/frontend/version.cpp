#include "frontend/version.h"

#include <cstdio>

namespace vorlane {

const char* version_string() {
    return VORLANE_VERSION;
}

std::string version_text(const char* program) {
    return std::string(program) + " " + VORLANE_VERSION +
           "\n"
           "Copyright (c) 2026 The vorlane authors\n"
           "License MIT: <https://opensource.org/license/mit>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

bool help_or_version(const std::string& arg, const char* program, const char* usage) {
    if (arg == "--help" || arg == "-h")
        std::fputs(usage, stdout);
    else if (arg == "--version")
        std::fputs(version_text(program).c_str(), stdout);
    else
        return false;
    return true;
}

}  // namespace vorlane
