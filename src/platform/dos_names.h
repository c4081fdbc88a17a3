#pragma once
// DOS file names: 8.3 names in upper case, and the matching of wildcard patterns
// ("*.VRC", "A?.*") as DOS's find-first does it.
#include <string>
#include <string_view>

namespace vorlane {

// Upper case for ASCII letters only (DOS leaves other bytes as they are).
char dos_upper(char c);
std::string dos_upper(std::string_view s);

// True when `name` is one valid DOS name component: 1-8 name characters, then
// optionally '.' and 1-3 extension characters, without forbidden characters.
// Wildcards '*' and '?' are accepted only when `allow_wildcards`.
bool is_dos_name(std::string_view name, bool allow_wildcards = false);

// A component as DOS stores it: upper case, name cut to 8 and extension to 3
// characters ("longname.text" -> "LONGNAME.TEX"). Empty when it is not a name.
std::string dos_component(std::string_view component, bool allow_wildcards = false);

// The DOS name of a host file name: its upper-case form when that is a valid 8.3
// name, else empty (the host file is not visible to DOS).
std::string dos_name_of_host(std::string_view host_name);

// Whether an 8.3 name matches a pattern with '*' and '?'.
bool dos_name_matches(std::string_view pattern, std::string_view name);

}  // namespace vorlane
