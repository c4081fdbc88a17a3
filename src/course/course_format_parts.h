#pragma once
// Pieces of the readable course format shared by its assembler and disassembler:
// quoted byte strings in code page 437, the tokens of a source line and the encoders
// of the fields that the command descriptions name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "course/command_fields.h"

namespace vorlane::course_format {

// ---- Strings ----------------------------------------------------------------------

// A quoted string for the bytes: printable ASCII as itself, code page 437 characters
// as UTF-8 (as_text) or as \xNN escapes (otherwise), 0x10 and 0x11 as \< and \>.
std::string quote(std::string_view bytes, bool as_text = true);

// ---- Tokens of a source line ------------------------------------------------------

struct Value {
    enum Kind { kNone, kBare, kString, kList, kBraced } kind = kNone;
    std::string text;  // a string's bytes; the inside of [...] or {...}; a bare word
};

struct Item {
    std::string name;  // empty for a positional value
    Value value;
};

// Splits a source line into its items; '#' at the start of a word begins a comment.
bool tokenize(std::string_view line, std::vector<Item>& items, std::string& error);

// ---- Fields of the command descriptions -----------------------------------------

// Whether a field applies, given the numbers of the fields before it.
struct Known {
    std::vector<std::pair<const char*, int>> numbers;
    int find(const char* name, bool& found) const;
};
bool applies(const Field& field, const Known& known);
// The numbers the player reads from a field's bytes, one per name (for conditions).
void field_numbers(const Field& field, std::string_view bytes, Known& known);

// Encodes a field from its values (one per name; kNone: the default). Tail fields take
// the rest of the line. A string for a field that is not a text gives its raw bytes.
bool encode_field(const Field& field, const std::vector<const Value*>& values, std::string& bytes,
                  std::string& field_name, std::string& error);
// The source texts of a field's values, one per name; false when the bytes are not what
// the encoder writes for any value (the field is then written raw).
bool decode_field(const Field& field, std::string_view bytes, std::vector<std::string>& out);
// The field's default bytes.
std::string default_bytes(const Field& field);

}  // namespace vorlane::course_format
