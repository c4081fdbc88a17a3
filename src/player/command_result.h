#pragma once
// A command handler: a free function of the player and the position of its command
// line, whose result tells the interpreter's loop how to go on.
#include <cstdint>

#include "course/course_text.h"

namespace vorlane {

struct Player;

enum class Result : uint8_t {
    Stop = 0,       // stop the course (at the next armed block end)
    GoOn = 1,       // the next line
    Return = 2,     // back from a called page
    NewCourse = 3,  // another course took over; it runs from its page
    // A 'G' of a kind without a meaning: the loop goes on, but a button that runs it
    // counts it as a jump and stops waiting.
    UnknownKind = 7,
};

using Handler = Result (*)(Player&, Pos);

}  // namespace vorlane
