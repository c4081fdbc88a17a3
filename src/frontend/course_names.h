#pragma once
// The course a command line names, as the player will look for it, told before the
// start: a name no DOS could open, and a folder named instead of a course.
#include <string>

namespace vorlane {

// The DOS path the player opens first for a course argument (without its host
// folder): upper case, ".VRC" added to a file part without an extension, each
// component as DOS shortens it (8 and 3 characters). Empty when a component cannot
// be a DOS name at all (a blank, a character DOS does not allow).
std::string course_dos_name(const std::string& arg);

// The line that says why the player cannot open `arg` ("vorlane: ..."): it is no
// DOS name; what the player looks for; the courses of `folder` it can open.
std::string no_dos_name_error(const std::string& arg, const std::string& folder);

// The line for a folder named where a course belongs, with the folder's courses.
std::string folder_named_error(const std::string& folder);

// "A.VRC, B.VRL" (at most a few, then how many more), or "none".
std::string course_names_in(const std::string& folder);

}  // namespace vorlane
