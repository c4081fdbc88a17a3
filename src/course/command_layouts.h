#pragma once
// The field layout of every command, one row per letter. The layouts drive the
// disassembler and the assembler, so a command's fields are described once.
#include <cstdint>

namespace vorlane {

struct CommandLayout {
    char letter;
    const char* name;
    const char* layout;  // fields: "names:offset:encoding[:flags][=defaults][?condition] ..."
};

// The row of a command letter, or null for letters without a command.
const CommandLayout* find_layout(uint8_t letter);
// All rows, in table order.
const CommandLayout* layouts_begin();
const CommandLayout* layouts_end();

}  // namespace vorlane
