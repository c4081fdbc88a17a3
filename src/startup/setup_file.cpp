/*
 * Reads the setup file by position: the first line with content feeds entry 0, the next entry 1,
 * and so on until the entries or the lines run out. Each such line goes to parse_entry, which
 * looks its words up in the entry's keyword table. Entries left without a line get their default,
 * so a missing file still yields a full set of values.
 */
#include "startup/setup_file.h"

#include <cstring>

#include "platform/dos_names.h"
#include "platform/dos_stream.h"

namespace vorlane {

namespace {

// OneOf keeps the last keyword matched; Set ORs the matched values together.
enum class Kind { OneOf, Set };

struct Keyword {
    const char* word;
    int16_t value;
};

struct Entry {
    Kind kind;
    const char* name;
    Keyword keywords[10];  // ends at the first null word
};

// The default of every entry is the value of its first keyword.
const Entry kEntries[kSetupEntries] = {
    {Kind::OneOf,
     "Mouse",
     {{"Microsoft", 2},
      {"Genius", 2},
      {"LOGITECH", 2},
      {"MouseSystems", 1},
      {"PC", 1},
      {"IBM", 1},
      {"No", 0},
      {"Check", -1}}},
    {Kind::OneOf, "Memory", {{"Standard", 0}, {"Expanded", 1}}},
    {Kind::OneOf, "Mode", {{"VGA", 14}, {"EGA", 12}, {"CGA", 8}, {"Hercules", 1}}},
    {Kind::Set, "Extension", {{"No", 0}, {"Video", 1}, {"CD-Rom", 2}}},
};

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool ends_content(char c) {
    return c == '\0' || c == '#' || c == '\n';
}

bool same_word(std::string_view a, std::string_view b) {
    return a.size() == b.size() && dos_upper(a) == dos_upper(b);
}

}  // namespace

int16_t parse_entry(SetupEntry index, const char* line) {
    // The table must stand in the order of SetupEntry, whose value is the index.
    const Entry& e = kEntries[index];
    int16_t variable = e.keywords[0].value;
    if (!line) return variable;
    int16_t gathered = 0;
    const char* c = line;
    while (is_blank(*c)) ++c;
    while (!ends_content(*c)) {
        const char* start = c;
        while (!ends_content(*c) && !is_blank(*c)) ++c;
        std::string_view word(start, size_t(c - start));
        if (same_word(word, e.name)) {
            // Only the entry's name commits what the keywords before it gathered: "Video CD-Rom
            // Extension" gives 1 | 2 = 3, while "Video" alone leaves the default 0. Keywords after
            // the name count only if the name comes again.
            variable = gathered;
        } else {
            for (const Keyword& k : e.keywords) {
                if (!k.word) break;
                if (!same_word(word, k.word)) continue;
                gathered = e.kind == Kind::OneOf ? k.value : int16_t(gathered | k.value);
            }
        }
        while (is_blank(*c)) ++c;
    }
    return variable;
}

SetupValues read_setup_file(Dos& dos, std::string_view path) {
    SetupValues v;
    bool fed[kSetupEntries] = {};
    int entry = 0;
    DosStream s(dos);
    if (s.open(path, "r")) {
        char line[kSetupLineBytes];
        while (entry < kSetupEntries && s.gets(line, sizeof line)) {
            const char* c = line;
            while (is_blank(*c)) ++c;
            // Blank and comment lines use up no entry, so they may stand anywhere without shifting
            // the later ones.
            if (!ends_content(*c)) {
                v.value[entry] = parse_entry(SetupEntry(entry), line);
                fed[entry++] = true;
            }
            // The rest of a longer line is no line of its own.
            bool whole = std::strchr(line, '\n') != nullptr;
            char rest[kSetupLineBytes];
            while (!whole && s.gets(rest, sizeof rest)) whole = std::strchr(rest, '\n') != nullptr;
        }
        s.close();
    }
    for (int i = 0; i < kSetupEntries; ++i)
        if (!fed[i]) v.value[i] = parse_entry(SetupEntry(i), nullptr);
    return v;
}

}  // namespace vorlane
