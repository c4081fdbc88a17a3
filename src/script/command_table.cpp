#include "script/command_table.h"

#include <iterator>

#include "course/letter_index.h"
#include "script/handlers.h"

namespace vorlane {
namespace {

// What each command does is its description's meaning (course/descriptions.cpp);
// the comments say why the loop treats its result as it does.
constexpr Command kCommands[] = {
    {'A', cmd_area, After::NextLine},
    {'X', cmd_area, After::NextLine},
    {'B', cmd_box, After::NextLine},
    {'b', cmd_box, After::NextLine},
    {'v', cmd_box, After::NextLine},
    {'C', cmd_ellipse, After::NextLine},
    {'E', cmd_ellipse, After::NextLine},
    {'F', cmd_fill, After::NextLine},
    {'Z', cmd_polyline, After::NextLine},
    {'a', cmd_palette, After::NextLine},
    {'D', cmd_do, After::AsResultSays},     // back from a called page, or a stop
    {'G', cmd_go, After::AsResultSays},     // a stop, or another course
    {'H', cmd_halt, After::EndsAtOnce},     // no pacing, no look at the keyboard
    {'I', cmd_input, After::AsResultSays},  // Ctrl+S while it waits stops the course
    {'L', nullptr, After::NextLine},        // a label: a place to go to
    {'M', cmd_assign, After::AsResultSays},
    {'P', cmd_pause, After::AsResultSays},  // the stop key while it waits stops the course
    {'R', nullptr, After::NextLine},        // a block end: the loop itself looks for it
    {'S', cmd_melody, After::NextLine, Erasing::Skipped},  // erasing does not play it again
    {'W', cmd_text, After::NextLine},
    {'d', cmd_data, After::AsResultSays},
    {'l', cmd_picture, After::AsResultSays},
    {'p', cmd_pacing, After::NextLine},
    {'s', cmd_store, After::AsResultSays, Erasing::Skipped},  // erasing stores nothing
    {'w', cmd_restore, After::NextLine, Erasing::Skipped},    // nor brings it back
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
