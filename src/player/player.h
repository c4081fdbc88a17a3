#pragma once
// All of the player's state, grouped by subsystem, and the Machine it runs on.
// A test makes a fresh Player on a fresh Machine.
#include "course/course_text.h"
#include "course/line_index.h"
#include "platform/machine.h"
#include "player/compiled_lines.h"
#include "player/draw_state.h"
#include "player/font_state.h"
#include "player/interp_state.h"
#include "player/mouse_state.h"
#include "player/picture_state.h"
#include "player/pool_state.h"
#include "player/run_observer.h"
#include "player/shell_state.h"
#include "player/text_state.h"
#include "player/vars_state.h"
#include "player/video_state.h"

namespace vorlane {

struct Player {
    explicit Player(Machine& machine) : m(machine) {}
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Machine& m;
    ShellState shell;
    CourseText course;
    mutable LineIndex line_index;  // a cache of walks over the course text
    InterpState interp;
    VarStore vars;
    CompiledLines compiled;
    DrawState draw;
    VideoState video;
    MouseState mouse;
    FontState fonts;
    TextState text;
    PoolState pool;
    PictureState pictures;
    RunObserver* observer = nullptr;  // installed by the host, or none
};

// shutdown() throws this after its steps; only the frontend's top level catches it.
struct PlayerExit {
    int code;
};

}  // namespace vorlane
