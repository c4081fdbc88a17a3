/*
 * Checks, shortens and compares DOS names as plain strings, with no state and no file access.
 * Names typed by a program go through dos_component(), which cuts them to fit, while host names go
 * through dos_name_of_host(), which rejects those that do not fit. Pattern matching lays both
 * names out as 11 fixed characters and compares them place by place.
 */
#include "platform/dos_names.h"

#include <cstring>

namespace vorlane {

namespace {

bool forbidden(unsigned char c) {
    // The unsigned type matters: bytes from 0x80 up are allowed, but as signed values they would
    // fall below 0x20.
    return c < 0x20 || c == 0x7F || std::strchr("\"*+,/:;<=>?[\\]| .", c) != nullptr;
}

bool valid_part(std::string_view part, size_t max, bool wildcards) {
    if (part.empty() || part.size() > max) return false;
    for (char ch : part) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (wildcards && (c == '*' || c == '?')) continue;
        if (forbidden(c)) return false;
    }
    return true;
}

// Name and extension as the 11 characters of a directory entry, '*' expanded to '?'.
std::string fcb_form(std::string_view name) {
    std::string out(11, ' ');
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    auto fill = [&out](std::string_view part, size_t at, size_t width) {
        for (size_t i = 0; i < width && i < part.size(); ++i) {
            if (part[i] == '*') {
                for (size_t j = i; j < width; ++j) out[at + j] = '?';
                return;
            }
            out[at + i] = part[i];
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
    return out;
}

}  // namespace

char dos_upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

std::string dos_upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = dos_upper(c);
    return out;
}

bool is_dos_name(std::string_view name, bool allow_wildcards) {
    size_t dot = name.find('.');
    if (dot == std::string_view::npos) return valid_part(name, 8, allow_wildcards);
    return valid_part(name.substr(0, dot), 8, allow_wildcards) &&
           (dot + 1 == name.size() || valid_part(name.substr(dot + 1), 3, allow_wildcards));
}

std::string dos_component(std::string_view component, bool allow_wildcards) {
    std::string up = dos_upper(component);
    size_t dot = up.find('.');
    std::string base = up.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : up.substr(dot + 1);
    if (base.size() > 8) base.resize(8);
    // Cutting can remove a second dot: "a.txt.bak" becomes "A.TXT". One left within the first
    // three characters, as in "a.b.c", makes the name invalid.
    if (ext.size() > 3) ext.resize(3);
    std::string out = ext.empty() ? base : base + "." + ext;
    return is_dos_name(out, allow_wildcards) ? out : std::string();
}

std::string dos_name_of_host(std::string_view host_name) {
    std::string up = dos_upper(host_name);
    // is_dos_name() accepts a final dot, but dos_component() turns "NAME." into "NAME", so a
    // lookup could not reach such a file.
    if (!up.empty() && up.back() == '.') return std::string();
    return is_dos_name(up) ? up : std::string();
}

// Neither argument is upper-cased here, so both must come in the same case. A '?' also matches the
// padding blank: "A?.*" matches "A".
bool dos_name_matches(std::string_view pattern, std::string_view name) {
    std::string p = fcb_form(pattern);
    std::string n = fcb_form(name);
    for (size_t i = 0; i < 11; ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

}  // namespace vorlane
