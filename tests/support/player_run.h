#pragma once
// Running the player, or a part of it that may end it, to its end: PlayerExit is the
// only way out (shutdown throws it after its steps).
#include <optional>
#include <string>
#include <vector>

#include "player/player.h"
#include "startup/startup.h"

namespace vorlane {

// The exit code `run` ended the player with, or nothing when it returned.
template <class Run>
std::optional<int> exit_code_of(Run&& run) {
    try {
        run();
    } catch (const PlayerExit& e) {
        return e.code;
    }
    return std::nullopt;
}

// player_main with the arguments; its exit code (-1 if it ever returned).
inline int run_to_end(Player& p, const std::vector<std::string>& args) {
    return exit_code_of([&] { player_main(p, args); }).value_or(-1);
}

}  // namespace vorlane
