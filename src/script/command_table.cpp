#include "script/command_table.h"

#include <iterator>

#include "course/letter_index.h"
#include "script/handlers.h"

namespace vorlane {
namespace {

constexpr Command kCommands[] = {
    {'A', cmd_area, After::GoOn},
    {'X', cmd_area, After::GoOn},
    {'B', cmd_box, After::GoOn},
    {'b', cmd_box, After::GoOn},
    {'v', cmd_box, After::GoOn},
    {'C', cmd_ellipse, After::GoOn},
    {'E', cmd_ellipse, After::GoOn},
    {'F', cmd_fill, After::GoOn},
    {'Z', cmd_polyline, After::GoOn},
    {'a', cmd_palette, After::GoOn},
    {'D', cmd_do, After::Result},
    {'G', cmd_go, After::Result},
    {'H', cmd_halt, After::EndsAtOnce},
    {'I', cmd_input, After::Result},
    {'L', nullptr, After::GoOn},
    {'M', cmd_assign, After::Result},
    {'P', cmd_pause, After::Result},
    {'R', nullptr, After::GoOn},
    {'S', cmd_melody, After::GoOn, Erasing::Skipped},
    {'W', cmd_text, After::GoOn},
    {'d', cmd_data, After::Result},
    {'l', cmd_picture, After::Result},
    {'p', cmd_pacing, After::GoOn},
    {'s', cmd_store, After::Result, Erasing::Skipped},
    {'w', cmd_restore, After::GoOn, Erasing::Skipped},
};

constexpr auto kByLetter = index_by_letter(kCommands);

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
