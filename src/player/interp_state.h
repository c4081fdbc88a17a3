/*
 * Keeps the interpreter's place in the course together with the counters and modes that last from
 * one command line to the next.
 */
#pragma once
#include <cstdint>

#include "course/course_text.h"

namespace vorlane {

struct InterpState {
    Pos current_line = 0;
    Pos page_start = 0;
    int16_t page_number = 0;
    int16_t line_in_page = 0;
    int16_t stop_armed = 1;
    int16_t pace_delay = 0;
    int16_t erase_mode = 0;
    uint16_t last_key = 0;
    int16_t call_depth = 0;
};

}  // namespace vorlane
