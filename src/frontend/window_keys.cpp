/*
 * Turns a scan code and the held modifiers into one of the window's actions by walking a table
 * whose rows give the key and what Ctrl and Alt must be. A key that fits no row gives None, and a
 * build without SDL gives None for everything.
 */
#include "frontend/window_keys.h"

#if VORLANE_HAVE_SDL
#include <SDL.h>
#endif

namespace vorlane {

#if VORLANE_HAVE_SDL

namespace {

enum class Mod { Any, With, Without };

struct Row {
    SDL_Scancode key;
    Mod ctrl, alt;
    HostKey action;
};

// The first row that matches decides.
constexpr Row kHostKeys[] = {
    {SDL_SCANCODE_F11, Mod::Any, Mod::With, HostKey::Pause},
    {SDL_SCANCODE_F11, Mod::Any, Mod::Without, HostKey::Fullscreen},
    {SDL_SCANCODE_RETURN, Mod::Any, Mod::With, HostKey::Fullscreen},
    {SDL_SCANCODE_KP_ENTER, Mod::Any, Mod::With, HostKey::Fullscreen},
    {SDL_SCANCODE_PAUSE, Mod::Without, Mod::Any, HostKey::Pause},
    {SDL_SCANCODE_F12, Mod::With, Mod::Any, HostKey::SoundToggle},
    {SDL_SCANCODE_F12, Mod::Without, Mod::With, HostKey::FastForward},
    {SDL_SCANCODE_F12, Mod::Without, Mod::Without, HostKey::Screenshot},
};

bool fits(Mod want, bool held) {
    return want == Mod::Any || (want == Mod::With) == held;
}

}  // namespace

HostKey host_key_for(int scancode, bool ctrl, bool alt) {
    // Ctrl+Pause gives None: the Pause row wants Ctrl up, so (want == With) is false while held is
    // true.
    for (const Row& r : kHostKeys) {
        if (r.key == scancode && fits(r.ctrl, ctrl) && fits(r.alt, alt)) return r.action;
    }
    return HostKey::None;
}

#else

HostKey host_key_for(int, bool, bool) {
    return HostKey::None;
}

#endif

}  // namespace vorlane
