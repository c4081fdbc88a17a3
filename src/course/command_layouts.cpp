/*
 * Describes the bytes of command lines in a constant table and looks its rows up by letter.
 * Offsets count from the command letter at 0, so a row's first field stands at 1. Fields of one
 * row may share an offset when their conditions differ: in the D row the bytes from 4 on are key
 * when if is 1, var and value when it is 2, flag when it is 3 or 4, and padding otherwise.
 * find_layout reads a 256-entry index built from the table, while layouts_begin and layouts_end
 * bound the table itself.
 */
#include "course/command_layouts.h"

#include <array>
#include <iterator>

namespace vorlane {
namespace {

// Layouts: "names:offset:encoding[:flags][=defaults][?condition]", one item per field.
// The readable course format (course_format_fields.cpp) documents the encodings.
constexpr CommandLayout kLayouts[] = {
    {'A', "area",
     "at:1:point:m pause:5:b96 pad7:7:pad5 from:12:point to:16:point size:20:point:m "
     "steps:24:steps"},
    {'X', "area_xor",
     "at:1:point:m pause:5:b96 pad7:7:pad5 from:12:point to:16:point size:20:point:m "
     "steps:24:steps"},
    {'B', "box",
     "at:1:point:m colour:5:colour=1 under:6:colour:q mode,pattern:7:modepat=transparent/none "
     "size:8:point:m style,thickness:12:line=0/1 kind:13:boxkind rest:14:text"},
    {'b', "button_box",
     "at:1:point:m colour:5:colour=1 under:6:colour:q mode,pattern:7:modepat=transparent/none "
     "size:8:point:m style,thickness:12:line=0/1 kind:13:boxkind action:14:command"},
    {'v', "line",
     "at:1:point:m colour:5:colour=1 under:6:colour:q mode,pattern:7:modepat=transparent/none "
     "size:8:point:m style,thickness:12:line=0/1 kind:13:boxkind rest:14:text"},
    {'C', "ellipse",
     "at:1:point:m colour:5:colour=1 under:6:colour:q mode,pattern:7:modepat=transparent/none "
     "size:8:point:m style,thickness:12:line=0/1 start:13:b96 end:15:b96=3600 rest:17:text"},
    {'E', "arc",
     "at:1:point:m colour:5:colour=1 under:6:colour:q mode,pattern:7:modepat=transparent/none "
     "size:8:point:m style,thickness:12:line=0/1 start:13:b96 end:15:b96=3600 rest:17:text"},
    {'F', "fill",
     "at:1:point:m colour:5:colour=1 under:6:colour:q mode,pattern:7:modepat=transparent/solid "
     "pad8:8:pad5 rest:13:text"},
    {'Z', "polyline",
     "at:1:point:m colour:5:colour=1 under:6:colour:q mode:7:mode=transparent pad8:8:pad4 "
     "style,thickness:12:line=0/1 steps:13:small trail:14:small points:15:points"},
    {'a', "palette", "colours:1:palette"},
    {'D', "do",
     "do,if:1:doflow target:2:b96:q key:4:b96:m?if=1 pad6:6:pad1?if=1 var:4:var:m?if=2 "
     "value:5:b96?if=2 flag:4:var:m?if=3,4 pad5:5:pad2?if=3,4 pad4:4:pad3?if!=1,2,3,4 "
     "label:7:text?do=5,6 rest:7:text?do!=5,6"},
    {'G', "go",
     "go,if:1:goflow target:2:b96:q key:4:b96:m?if=1 pad6:6:pad1?if=1 var:4:var:m?if=2 "
     "value:5:b96?if=2 flag:4:var:m?if=3,4 pad5:5:pad2?if=3,4 pad4:4:pad3?if!=1,2,3,4 "
     "label:7:text?go=5 label:7:name12?go=6 pad7:7:pad12?go=4 file:19:text:m?go=4,6 "
     "rest:7:text?go!=4,5,6"},
    {'H', "halt", "rest:1:text"},
    {'I', "input", "sub:1:letter:m target:2:b96:o var:4:var:oq rest:5:text"},
    {'L', "label", "label:1:text"},
    {'M', "assign", "set:1:text"},
    {'P', "pause", "tenths:1:b96 rest:3:text"},
    {'R', "block_end", "rest:1:text"},
    {'S', "melody", "pad1:1:pad1 tempo:2:b96 pad4:4:pad2 melody:6:text"},
    {'W', "text",
     "at:1:point:m colour:5:colour=1 under:6:colour:q mode:7:mode=transparent size:8:point:m "
     "advance:12:small spacing,align:13:spalign font:14:name8 text:22:text"},
    {'d', "data", "sub:1:letter:m var:2:var:oq rest:3:text"},
    {'l', "picture",
     "at:1:point:m colour:5:colour=1 under:6:colour:q mode:7:mode=opaque size:8:point "
     "file:12:text:m"},
    {'p', "pacing", "ms:1:b96 rest:3:text"},
    {'s', "store", "op:1:letter:m rest:2:text"},
    {'w', "restore", "rest:1:text"},
};

// One pointer per byte value, so a lookup needs no search. Entries without a row stay null from
// the value initialisation, and upper and lower case are separate: 'D' and 'd' lead to different
// rows.
const std::array<const CommandLayout*, 256> kByLetter = [] {
    std::array<const CommandLayout*, 256> table{};
    // The cast keeps the index within 0 to 255 even where char is signed. Two rows with the same
    // letter would not be reported: the later one would take the entry.
    for (const CommandLayout& c : kLayouts) table[uint8_t(c.letter)] = &c;
    return table;
}();

}  // namespace

// The parameter is a byte, so it cannot index outside the 256 entries. The row has static storage
// and is not the caller's to free.
const CommandLayout* find_layout(uint8_t letter) {
    return kByLetter[letter];
}
const CommandLayout* layouts_begin() {
    return std::begin(kLayouts);
}
// One past the last row, so it must not be dereferenced.
const CommandLayout* layouts_end() {
    return std::end(kLayouts);
}

}  // namespace vorlane
