// vorlane-dump's disassembler on any bytes, as a plain file or, for inputs of odd
// length, a scrambled one: its text must assemble to the very same bytes. Lines that
// do not begin with a command letter (the header, page headers, anything else) are
// also disassembled on their own; command lines already were, inside the course.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "course/course_format.h"
#include "course/course_text.h"

namespace {

void round_trip(const std::vector<uint8_t>& bytes, const vorlane::DumpOptions& options) {
    using namespace vorlane;
    const std::string text = disassemble_course(bytes, options);
    Assembly assembly;
    FormatError error;
    if (!assemble_course(text, assembly, error) || assembly.bytes != bytes) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorlane;
    const std::vector<uint8_t> bytes(data, data + size);
    DumpOptions options;
    options.scrambled = size % 2;
    options.stamp = DosStamp{uint16_t(14 * 512 + 3 * 32 + 15), uint16_t(10 * 2048 + 30 * 32)};
    round_trip(bytes, options);

    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != '\n') continue;
        const std::string_view line(reinterpret_cast<const char*>(data) + start, i - start);
        start = i + 1;
        if (!line.empty() && is_command_letter(uint8_t(line[0]))) continue;
        std::string back, field, message;
        const std::string text = disassemble_line(line);
        if (!assemble_line(text, back, field, message) || back != line) __builtin_trap();
    }
    return 0;
}
