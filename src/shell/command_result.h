#pragma once
// What a command handler tells the interpreter's loop.
#include <cstdint>

namespace vorlane {

enum class Result : uint8_t {
    Stop = 0,       // stop the course (at the next armed block end)
    GoOn = 1,       // the next line
    Return = 2,     // back from a called page
    NewCourse = 3,  // another course took over; it runs from its page
    // A 'G' of a kind without a meaning: the loop goes on, but a button that runs it
    // counts it as a jump and stops waiting.
    UnknownKind = 7,
};

}  // namespace vorlane
