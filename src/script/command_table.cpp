#include "script/command_table.h"

#include <array>
#include <iterator>

#include "script/handlers.h"

namespace vorlane {
namespace {

constexpr Command kCommands[] = {
    {'A', cmd_area, kAlwaysGoesOn},
    {'X', cmd_area, kAlwaysGoesOn},
    {'B', cmd_box, kAlwaysGoesOn},
    {'b', cmd_box, kAlwaysGoesOn},
    {'v', cmd_box, kAlwaysGoesOn},
    {'C', cmd_ellipse, kAlwaysGoesOn},
    {'E', cmd_ellipse, kAlwaysGoesOn},
    {'F', cmd_fill, kAlwaysGoesOn},
    {'Z', cmd_polyline, kAlwaysGoesOn},
    {'a', cmd_palette, kAlwaysGoesOn},
    {'D', cmd_do, kResultReachesLoop},
    {'G', cmd_go, kResultReachesLoop},
    {'H', nullptr, kAlwaysGoesOn},
    {'I', cmd_input, kResultReachesLoop},
    {'L', nullptr, kAlwaysGoesOn},
    {'M', cmd_assign, kResultReachesLoop},
    {'P', cmd_pause, kResultReachesLoop},
    {'R', nullptr, kAlwaysGoesOn},
    {'S', cmd_melody, kNothingWhileErasing},
    {'W', cmd_text, kAlwaysGoesOn},
    {'d', cmd_data, kResultReachesLoop},
    {'l', cmd_picture, kResultReachesLoop},
    {'p', nullptr, kAlwaysGoesOn},
    {'s', cmd_store, kResultReachesLoop | kNothingWhileErasing},
    {'w', cmd_restore, kNothingWhileErasing},
};

const std::array<const Command*, 256> kByLetter = [] {
    std::array<const Command*, 256> table{};
    for (const Command& c : kCommands) table[uint8_t(c.letter)] = &c;
    return table;
}();

}  // namespace

const Command* find_command(uint8_t letter) {
    return kByLetter[letter];
}
const Command* commands_begin() {
    return std::begin(kCommands);
}
const Command* commands_end() {
    return std::end(kCommands);
}

}  // namespace vorlane
