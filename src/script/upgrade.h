#pragma once
// Bringing courses of older versions up to the current form, right after loading.
#include "shell/interp_state.h"

namespace vorlane {

struct Player;

// The version in the version line compared with `version` ("3.01") as four bytes:
// negative, 0 or positive like strncmp.
int compare_version(const Player& p, const char* version);

// The rewrite step for courses older than 3.01: 1 after a rewrite, 0 when the course
// was current. A course whose inserted '=' signs would not fit the course buffer is
// left exactly as loaded and reported with -1.
int upgrade_course(Player& p);
// Sets version_302 and resolves the course's home and font directories; 0 when the
// course lies in its home, else 1.
int version_step(Player& p);

}  // namespace vorlane
