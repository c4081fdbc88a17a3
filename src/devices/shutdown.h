#pragma once
// The player's only way out, and the error beep.
namespace vorlane {

struct Player;

// Text mode, buffers released, then for a code other than 0 the error beep and the
// last alert's text on the error stream; then throws PlayerExit{code}.
[[noreturn]] void shutdown(Player& p, int code);
// 1000 Hz, 800 Hz, 1200 Hz, 75 ms each. Returns 0.
int error_beep(Player& p);

}  // namespace vorlane
