#pragma once
// The window's own keys, which the course never sees:
//
//   F11, Alt+Enter    fullscreen on and off
//   Pause, Alt+F11    pause: the player's clock and the sound stop until pressed again
//   F12               screenshot PNG
//   Ctrl+F12          sound off and on
//   Alt+F12 (held)    fast forward: the player's clock runs faster while held
//
// Ctrl+Pause stays the course's Ctrl+Break. Keys are SDL scan codes as plain ints.
namespace vorlane {

enum class HostKey { None, Fullscreen, Pause, Screenshot, SoundToggle, FastForward };

HostKey host_key_for(int sdl_scancode, bool ctrl, bool alt);

}  // namespace vorlane
