// The readable course format's assembler (vorlane-asm). Whatever assembles must come
// back from the disassembler as a text that assembles to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "course/course_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorlane;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    Assembly first;
    FormatError error;
    if (!assemble_course(source, first, error)) {
        (void)error.text();
        return 0;
    }
    DumpOptions options;
    options.scrambled = first.scrambled;
    // A scrambled file always has a stamp: the source's, or one the tool would take.
    options.stamp = first.has_stamp ? first.stamp : DosStamp{uint16_t(14 * 512 + 3 * 32 + 15), 0};
    const std::string text = disassemble_course(first.bytes, options);
    Assembly again;
    if (!assemble_course(text, again, error) || again.bytes != first.bytes) __builtin_trap();
    return 0;
}
