#pragma once
// Bringing courses of older versions up to the current form, right after loading.
#include "course/course_text.h"

namespace vorlane {

// The version in the version line compared with `version` ("3.01") as four bytes:
// negative, 0 or positive like strncmp.
int compare_version(const CourseText& t, const char* version);

// The rewrite step for courses older than 3.01: 1 after a rewrite, 0 when the course
// was current. A course whose inserted '=' signs would not fit the course buffer is
// left exactly as loaded and reported with -1.
int upgrade_course(CourseText& t);

}  // namespace vorlane
