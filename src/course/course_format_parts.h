#pragma once
// Pieces of the readable course format shared by its assembler and disassembler:
// quoted byte strings in code page 437, the tokens of a source line, the field layouts
// of the command table and the encoders of their fields.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// ---- Field layouts ----------------------------------------------------------------

enum class Enc {
    kPoint,    // 4 characters: two 10-bit numbers "x,y"
    kN10,      // 2 characters: 10-bit number
    kB96,      // 2 characters: base-96 number
    kSmall,    // 1 character: character - 32
    kColour,   // a small number with colour names
    kModePat,  // 1 character: write mode (v & 3) and fill pattern (v >> 2)
    kMode,     // 1 character: write mode
    kLine,     // 1 character: line style (v >> 4) and thickness (v & 15)
    kBoxKind,  // 1 character: box kind
    kGoFlow,   // 1 character: kind (v / 6) and condition (v % 6) of 'G'
    kDoFlow,   // the same for 'D'
    kSpAlign,  // 1 character: character spacing (v / 6) and alignment (v % 6)
    kLetter,   // 1 character: a sub-command letter
    kVar,      // 1 character: a variable letter, or a blank
    kName,     // fixed width: a name padded with blanks
    kPad,      // fixed width: bytes that are not read, normally blanks
    kText,     // to the end of the line: bytes
    kCommand,  // to the end of the line: a complete command line
    kSteps,    // to the end of the line: steps of a moving area, 5 characters each
    kPoints,   // to the end of the line: polyline points, 4 characters each
    kPalette,  // to the end of the line: palette groups, 7 characters each
};

struct Condition {
    std::string name;  // a name of an earlier field; empty: always
    bool negate = false;
    std::vector<int> values;
};

struct FieldSpec {
    std::vector<std::string> names;  // one, or two for a character of two numbers
    uint32_t offset = 0;
    uint32_t width = 0;  // 0: up to the end of the line
    Enc enc = Enc::kText;
    bool required = true;               // always written, even when not given
    bool quiet = false;                 // left out of the dump when it has its default
    bool mandatory = false;             // must be given in the source
    std::vector<std::string> defaults;  // per name; empty: the encoding's own
    Condition condition;
};

struct Layout {
    std::vector<FieldSpec> fields;
};

// Parses a layout text "names:offset:encoding[:flags][=defaults][?condition] ...".
bool parse_layout(std::string_view text, Layout& layout, std::string& error);
// The parsed layout of a command letter, or null for letters without a command.
const Layout* layout_of(uint8_t letter);

// Whether a field applies, given the numbers of the fields before it.
struct Known {
    std::vector<std::pair<std::string, int>> numbers;
    int find(const std::string& name, bool& found) const;
};
bool applies(const FieldSpec& field, const Known& known);
// The numbers the player reads from a field's bytes, one per name (for conditions).
void field_numbers(const FieldSpec& field, std::string_view bytes, Known& known);

// Encodes a field from its values (one per name; kNone: the default). Tail fields take
// the rest of the line. A string for a field that is not a text gives its raw bytes.
bool encode_field(const FieldSpec& field, const std::vector<const Value*>& values,
                  std::string& bytes, std::string& field_name, std::string& error);
// The source texts of a field's values, one per name; false when the bytes are not what
// the encoder writes for any value (the field is then written raw).
bool decode_field(const FieldSpec& field, std::string_view bytes, std::vector<std::string>& out);
// The field's default bytes.
std::string default_bytes(const FieldSpec& field);

}  // namespace vorlane::course_format
