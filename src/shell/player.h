#pragma once
// All of the player's state, grouped by subsystem, and the Machine it runs on.
// A test makes a fresh Player on a fresh Machine.
#include "expr/compiled_lines.h"
#include "expr/input_state.h"
#include "expr/vars_state.h"
#include "gfx/draw_state.h"
#include "gfx/motion_state.h"
#include "gfx/text_state.h"
#include "media/font_state.h"
#include "media/mouse_state.h"
#include "media/picture_state.h"
#include "media/pool_state.h"
#include "media/video_state.h"
#include "platform/machine.h"
#include "script/course_text.h"
#include "script/interp_state.h"
#include "script/line_index.h"
#include "shell/shell_state.h"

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
    InputState input;
    DrawState draw;
    VideoState video;
    MouseState mouse;
    FontState fonts;
    TextState text;
    PoolState pool;
    PictureState pictures;
    MotionState motion;
};

// shutdown() throws this after its steps; only the frontend's top level catches it.
struct PlayerExit {
    int code;
};

}  // namespace vorlane
