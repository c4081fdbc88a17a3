#include "script/command_table.h"

#include <array>
#include <iterator>

#include "script/handlers.h"

namespace vorlane {
namespace {

constexpr Command kCommands[] = {
    {'A', "area", area_command, false, ""},
    {'X', "area_xor", area_command, false, ""},
    {'B', "box", box_command, false, ""},
    {'b', "button_box", box_command, false, ""},
    {'v', "line", box_command, false, ""},
    {'C', "ellipse", ellipse_command, false, ""},
    {'E', "arc", ellipse_command, false, ""},
    {'F', "fill", fill_command, false, ""},
    {'Z', "polyline", polyline_command, false, ""},
    {'a', "palette", palette_command, false, ""},
    {'D', "do", cmd_do, false, ""},
    {'G', "go", cmd_go, false, ""},
    {'H', "halt", nullptr, false, ""},
    {'I', "input", cmd_input, false, ""},
    {'L', "label", nullptr, false, ""},
    {'M', "assign", cmd_assign, false, ""},
    {'P', "pause", cmd_pause, false, ""},
    {'R', "block_end", nullptr, false, ""},
    {'S', "melody", melody_command, true, ""},
    {'W', "text", text_command, false, ""},
    {'d', "data", cmd_data, false, ""},
    {'l', "picture", picture_command, false, ""},
    {'p', "pacing", nullptr, false, ""},
    {'s', "store", store_command, true, ""},
    {'w', "restore", restore_command, true, ""},
};

const std::array<const Command*, 256> kByLetter = [] {
    std::array<const Command*, 256> table{};
    for (const Command& c : kCommands) table[uint8_t(c.letter)] = &c;
    return table;
}();

}  // namespace

const Command* find_command(uint8_t letter) { return kByLetter[letter]; }
const Command* commands_begin() { return std::begin(kCommands); }
const Command* commands_end() { return std::end(kCommands); }

}  // namespace vorlane
