#pragma once
// The window is a program of its own, vorlane-window beside vorlane: SDL and the
// libraries it pulls in are loaded only by a run that opens a window, so that headless
// runs and the tools start without them.
namespace vorlane {

// Replaces this process with the window program, given the same arguments; returns
// only when it cannot be started, with exit code 2 after saying why.
int exec_window_program(char** argv);

}  // namespace vorlane
