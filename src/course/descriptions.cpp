#include "course/descriptions.h"

#include <iterator>

#include "course/letter_index.h"

namespace vorlane {
namespace {

// Every command, in the order of the command table. describe() checks each row as it
// is compiled (command_fields.h).
constexpr CommandFields kCommandFields[] = {
    describe('A', "area", fields::kArea),
    describe('X', "area_xor", fields::kArea),
    describe('B', "box", fields::kBox),
    describe('b', "button_box", fields::kButtonBox),
    describe('v', "line", fields::kBox),
    describe('C', "ellipse", fields::kEllipse),
    describe('E', "arc", fields::kEllipse),
    describe('F', "fill", fields::kFill),
    describe('Z', "polyline", fields::kPolyline),
    describe('a', "palette", fields::kPalette),
    describe('D', "do", fields::kDo),
    describe('G', "go", fields::kGo),
    describe('H', "halt", fields::kRestOnly),
    describe('I', "input", fields::kInput),
    describe('L', "label", fields::kLabel),
    describe('M', "assign", fields::kAssign),
    describe('P', "pause", fields::kPause),
    describe('R', "block_end", fields::kRestOnly),
    describe('S', "melody", fields::kMelody),
    describe('W', "text", fields::kWrite),
    describe('d', "data", fields::kData),
    describe('l', "picture", fields::kPicture),
    describe('p', "pacing", fields::kPacing),
    describe('s', "store", fields::kStore),
    describe('w', "restore", fields::kRestOnly),
};

constexpr auto kByLetter = index_by_letter(kCommandFields);

}  // namespace

const CommandFields* find_fields(uint8_t letter) {
    return kByLetter[letter];
}
DescribedCommands described_commands() {
    return {std::begin(kCommandFields), std::end(kCommandFields)};
}

}  // namespace vorlane
