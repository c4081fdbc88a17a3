#pragma once
// The setup file "setup.vrr": up to four non-comment lines, fed in order to the
// entries Mouse, Memory, Mode and Extension, whatever the lines say. A line holds
// value keywords and the entry's name; the name stores what the keywords before it
// gathered (the last one for Mouse, Memory and Mode, all or-combined for Extension).
// Words compare case-insensitively over their full length; '#' starts a comment.
#include <cstdint>
#include <string_view>

namespace vorlane {

class Dos;

enum SetupEntry { kMouseEntry, kMemoryEntry, kModeEntry, kExtensionEntry, kSetupEntries };

struct SetupValues {
    int16_t value[kSetupEntries] = {2, 0, 14, 0};
    int16_t mouse() const { return value[kMouseEntry]; }
    int16_t memory() const { return value[kMemoryEntry]; }
    int16_t mode() const { return value[kModeEntry]; }
    int16_t extension() const { return value[kExtensionEntry]; }
};

constexpr size_t kSetupLineBytes = 256;  // a line is read with at most 255 characters

// Reads the file at the DOS path; every entry without a line keeps its default.
SetupValues read_setup_file(Dos& dos, std::string_view path);
// The entry's value from one line; its default for a null line.
int16_t parse_entry(SetupEntry entry, const char* line);

}  // namespace vorlane
