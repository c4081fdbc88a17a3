/*
 * Holds the table that ties each command letter to its name, its meaning and its row of fields,
 * and answers lookups from it. Three further tables indexed by letter are derived from it at
 * compile time: one leads to the description, the other two tell which lines begin with a point or
 * hold a target number. A change to a row therefore carries through to the lookups without a
 * second list to keep in step.
 */
#include "course/descriptions.h"

#include <array>
#include <iterator>

#include "course/letter_index.h"

namespace vorlane {
namespace {

// Every command, in the order of the command table. describe() checks each row as it
// is compiled (command_fields.h).
constexpr CommandFields kCommandFields[] = {
    describe('A', "area", "moves or copies a screen area, step by step", fields::kArea),
    describe('X', "area_xor", "moves a screen area as 'A' does, drawn with XOR", fields::kArea),
    describe('B', "box", "draws a box: plain, double frame, with shadow or rounded", fields::kBox),
    describe('b', "button_box", "draws a box as 'B' does that is also an input field's button",
             fields::kButtonBox),
    describe('v', "box_v", "draws a box as 'B' does", fields::kBox),
    describe('C', "ellipse", "draws an ellipse, an arc or a sector", fields::kEllipse),
    describe('E', "arc", "draws an ellipse, an arc or a sector as 'C' does", fields::kEllipse),
    describe('F', "fill", "flood-fills the region around a point", fields::kFill),
    describe('Z', "polyline", "draws a polyline, or morphs the previous one into it",
             fields::kPolyline),
    describe('a', "palette", "sets colours of the palette", fields::kPalette),
    describe('D', "do", "runs one line, erases lines, or calls a page or a label and returns",
             fields::kDo),
    describe('G', "go", "goes to a line, a page, a label or another course, or stops", fields::kGo),
    describe('H', "halt", "stops the course", fields::kRestOnly),
    describe('I', "input",
             "talks with the learner: buttons, keys, input fields, values into other lines",
             fields::kInput),
    describe('L', "label", "a place 'G' and 'D' go to by name; does nothing itself",
             fields::kLabel),
    describe('M', "assign", "assigns variables: statements separated by ':'", fields::kAssign),
    describe('P', "pause", "waits for a time, a key or the mouse", fields::kPause),
    describe('R', "block_end", "ends the lines a stop waits for after a jump into the page",
             fields::kRestOnly),
    describe('S', "melody", "plays a melody on the speaker", fields::kMelody),
    describe('W', "text", "writes a text in a font, with variables in it", fields::kWrite),
    describe('d', "data", "reads and writes variable files, saves the course, runs programs",
             fields::kData),
    describe('l', "picture", "shows a PCX picture", fields::kPicture),
    describe('p', "pacing", "sets the pause after every line", fields::kPacing),
    describe('s', "store", "stores the screen, or brings the stored screen back", fields::kStore),
    describe('w', "restore", "brings the stored screen back", fields::kRestOnly),
};

// Tests each pointer before reading its first character, so a missing meaning and an empty one
// both give false. It runs in the static_assert below, where false stops the build.
constexpr bool every_command_says_what_it_does() {
    for (const CommandFields& c : kCommandFields) {
        if (!c.meaning || !*c.meaning) return false;
        for (const Field& f : c)
            if (!f.meaning || !*f.meaning) return false;
    }
    return true;
}
static_assert(every_command_says_what_it_does(),
              "every description and every field carries its meaning");

// Turns the lookup by letter into one array access; the order of the rows above does not matter to
// it.
constexpr auto kByLetter = index_by_letter(kCommandFields);

// The letters of the commands one of whose fields is like `like`: the same offset, the
// same encoding and the same name.
constexpr std::array<bool, 256> letters_with(const Field& like) {
    // Starts with false for all 256 values, so any uint8_t can index the result without a range
    // check.
    std::array<bool, 256> with{};
    for (const CommandFields& c : kCommandFields)
        for (const Field& f : c)
            if (f.offset == like.offset && f.enc == like.enc &&
                fields_check::same(f.names[0], like.names[0]))
                with[uint8_t(c.letter)] = true;
    return with;
}
// 'A' and 'X' use area::at, a separate constant from draw::at. They get into the point table
// because both constants have offset 1, the same encoding and the name "at"; this line guards the
// offsets.
static_assert(fields::draw::at.offset == 1 && fields::area::at.offset == 1);
constexpr auto kBeginsWithPoint = letters_with(fields::draw::at);
// Matches 'D' and 'G' through flow::target and 'I' through input::target. The tempo of 'S' has the
// same offset and encoding but another name, so it stays out.
constexpr auto kHoldsNumberTarget = letters_with(fields::flow::target);

}  // namespace

bool begins_with_point(uint8_t letter) {
    return kBeginsWithPoint[letter];
}
bool holds_number_target(uint8_t letter) {
    return kHoldsNumberTarget[letter];
}

const CommandFields* find_fields(uint8_t letter) {
    return kByLetter[letter];
}
DescribedCommands described_commands() {
    // Pointers into the static table, so the range stays valid for the whole run and nothing is
    // copied.
    return {std::begin(kCommandFields), std::end(kCommandFields)};
}

}  // namespace vorlane
