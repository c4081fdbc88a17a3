#pragma once
// The interpreter: runs the course page by page and line by line, dispatching every
// command line through the command table, and polls the keyboard between commands
// (Ctrl+S stops the course).
#include <cstdint>

#include "player/command_result.h"
#include "player/interp_state.h"

namespace vorlane {

struct Player;

constexpr uint16_t kCtrlS = 19;

// poll_key modes.
constexpr int kTakeKey = 1;  // take the key out of the buffer when one waits
constexpr int kAnyKey = 2;   // any key counts (else only Ctrl+S)
constexpr int kWaitKey = 4;  // take a key, waiting for one

// 0 when the course was stopped, 1 when its end was reached.
int run_course(Player& p);
// 0 to stop the course, 1 when the page's lines are done.
int run_page(Player& p);
void go_to_first_page(Player& p);
// Dispatches one command line and does the after-steps: how the loop goes on.
Result execute_line(Player& p, Pos line);
// A key code (the character, or 256 + the scan code for extended keys) or 0.
uint16_t poll_key(Player& p, int mode);

// The interpreter's start state: current line and page start at the text's start.
void reset_interpreter(Player& p);

}  // namespace vorlane
