#pragma once
// The readable course format: a course file written as text that a person can read
// and edit, one command per line with named fields. The assembler turns such a text
// into the bytes of a course file, the disassembler turns any file's bytes back into
// text. Field layouts come from the command table, so a command is described once.
//
// The disassembler always gives a text that assembles to the very same bytes: a
// field that does not decode cleanly is written as its raw bytes, a line that does
// not fit its command's layout as a raw line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// A DOS time stamp: the file's date and time as DOS keeps them.
struct DosStamp {
    uint16_t date = 0;  // (year - 1980) * 512 + month * 32 + day
    uint16_t time = 0;  // hours * 2048 + minutes * 32 + seconds / 2
};

// The four key bytes that scramble a ".VRL" file with this stamp.
void stamp_key(DosStamp stamp, uint8_t key[4]);
// XORs byte i with key[i mod 4]; scrambling and descrambling are the same operation.
void scramble_bytes(std::vector<uint8_t>& bytes, DosStamp stamp);
// "YYYY-MM-DDTHH:MM:SS" for a stamp, and back (false for a malformed text, a year
// outside 1980-2107 or an odd second).
std::string stamp_text(DosStamp stamp);
bool parse_stamp(std::string_view text, DosStamp& stamp);

struct FormatError {
    int line = 0;       // line of the source text, from 1; 0 when no line is involved
    std::string field;  // the field concerned, empty when the whole line is
    std::string message;
    std::string text() const;  // "line 12: field at: ..."
};

// What an assembly gives: the course file's bytes before any scrambling.
struct Assembly {
    std::vector<uint8_t> bytes;
    bool scrambled = false;  // the source asks for a scrambled file
    bool has_stamp = false;  // ... and names the stamp to scramble it with
    DosStamp stamp;
    // What the player would quietly not do: unknown sub-commands, no end marker, jumps
    // to labels that no page holds.
    std::vector<FormatError> warnings;
};

// Assembles a whole source text. On failure, returns false and describes the first error.
bool assemble_course(std::string_view source, Assembly& out, FormatError& error);

struct DumpOptions {
    bool scrambled = false;  // the bytes came from a scrambled file (already descrambled)
    DosStamp stamp;          // its stamp, written into the text so the file can be rebuilt
};

// Disassembles the bytes of a course file (plain, or already descrambled). With
// text_lines, also gives for every line of the file the number (from 1) of its line
// in the text.
std::string disassemble_course(const std::vector<uint8_t>& bytes, const DumpOptions& options = {},
                               std::vector<int>* text_lines = nullptr);

// One command line, without its line end: text to bytes and back. Useful for tests and
// for the action of a button line, which holds a complete command line.
bool assemble_line(std::string_view text, std::string& bytes, std::string& field,
                   std::string& message);
std::string disassemble_line(std::string_view bytes);

}  // namespace vorlane
