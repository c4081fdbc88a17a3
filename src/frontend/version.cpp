/*
 * Answers the options common to the tools and, for an unknown one, searches the tool's own usage
 * text for long option names, so that only an option written there can be suggested.
 */
#include "frontend/version.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "course/nearest_name.h"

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

std::string unknown_option(const std::string& arg, const char* usage) {
    std::vector<std::string> names;
    const std::string text = usage;
    for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        // A name runs over lower-case letters, digits and hyphens: "--scale=N" gives "scale", and
        // a bare "--" adds nothing.
        size_t end = at + 2;
        // The casts matter: islower and isdigit are undefined for negative char values.
        while (end < text.size() && (std::islower(uint8_t(text[end])) ||
                                     std::isdigit(uint8_t(text[end])) || text[end] == '-'))
            ++end;
        if (end > at + 2) names.push_back(text.substr(at + 2, end - at - 2));
    }
    // Leading dashes go, as the collected names have none: "-scael" is looked up as "scael", and
    // dashes alone get no suggestion.
    const size_t dashes = arg.find_first_not_of('-');
    const std::string meant =
        dashes == std::string::npos ? std::string() : nearest_name(arg.substr(dashes), names);
    return "unknown option " + arg + (meant.empty() ? "" : "; did you mean --" + meant + "?");
}

}  // namespace vorlane
