/*
 * Loads font files into a shared arena, keeps them in a small table by name, and works out the
 * directories they are looked for in. A selection searches the table first; a miss reads the file
 * into the scratch buffer, converts it at the next free arena offset and adds an entry. When the
 * table or the arena is full the whole cache is dropped, so earlier record pointers and offsets
 * can no longer be relied on. The directories have to be settled before a font is selected, and
 * forget must come before restore around a release of the arena.
 */
#include "gfx/fonts.h"

#include <algorithm>
#include <cstring>

#include "player/buffers.h"
#include "player/paths.h"
#include "player/player.h"

namespace vorlane {

namespace {

constexpr uint32_t kHeaderBytes = kFontGlyphTable;  // the table follows the header
constexpr uint32_t kTableEnd = 560;                 // header and the 256-entry glyph table
constexpr uint32_t kFirstGlyph = 564;               // after the empty glyph at word 280
constexpr char kMagic[7] = {'G', 'E', 'M', '2', '0', '1', '\0'};

uint16_t be16(const uint8_t* b) {
    return uint16_t(b[0] << 8 | b[1]);
}
void put_le16(uint8_t* b, uint16_t v) {
    b[0] = uint8_t(v);
    b[1] = uint8_t(v >> 8);
}

// The name as the cache keeps it: up to 8 characters, stopping before a blank (or a
// NUL), ASCII lower case raised.
std::string cache_name(std::string_view field) {
    std::string name;
    for (char c : field) {
        if (name.size() == 8 || c == ' ' || c == '\0') break;
        name += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    return name;
}

// The file's length for the arena test, -1 when it cannot be opened. Lengths beyond
// what a signed 16-bit number holds count as the largest it holds, so a long file
// still forces the flush it needs instead of passing for a small or missing one.
int32_t font_file_size(Player& p, const std::string& path) {
    int h = p.m.dos.open(path, OpenMode::Read);
    if (h < 0) return -1;
    int32_t length = p.m.dos.length(h);
    p.m.dos.close(h);
    if (length < 0) return -1;
    return std::min<int32_t>(length, 32767);
}

// Only slot 0 is reset; later slots keep old data, but lookups stop at font_count and each slot's
// offset is rewritten when the one before it is filled.
void restart_table(FontState& f) {
    f.font_count = 0;
    f.table[0] = FontEntry{};
}

// Reads through current_font_record, so current_font and font_selected must be set before the
// call; without a whole header the old metrics stay.
void take_metrics(Player& p) {
    uint32_t available = 0;
    const uint8_t* record = current_font_record(p, available);
    if (!record || available < kHeaderBytes) return;
    p.fonts.font_cell_height = record[9];
    p.fonts.font_line_advance = record[17];
    p.fonts.font_char_spacing = record[18];
}

bool directory_exists(Player& p, const std::string& dir) {
    std::string d = dir;
    // A drive alone or a drive's root always exists.
    if (d.size() <= 3 && d.size() >= 2 && d[1] == ':') return true;
    if (d.size() > 1 && d.back() == '\\') d.pop_back();
    return p.m.dos.directory_exists(d);
}

}  // namespace

// All checks come before the first write to the arena, so a refused file leaves it unchanged,
// though the scratch buffer may already be overwritten.
int32_t font_load(Player& p, const std::string& path, uint32_t arena_offset) {
    uint8_t* arena = font_arena(p);
    uint8_t* in = scratch_buffer(p);
    int h = p.m.dos.open(path, OpenMode::Read);
    if (h < 0) return -1;
    int n = (in && arena) ? p.m.dos.read(h, in, int(kFontReadLimit)) : -1;
    p.m.dos.close(h);
    if (n <= 0) return -1;
    const uint32_t got = uint32_t(n);
    // The whole header and table must be there; a file cut inside them is no font.
    if (got < kTableEnd || std::memcmp(in, kMagic, sizeof kMagic) != 0) return -1;
    // The first test keeps the subtraction in the second from wrapping below zero.
    if (arena_offset >= kFontArenaBytes || kFontArenaBytes - arena_offset < kFirstGlyph) return -1;
    const uint32_t capacity = kFontArenaBytes - arena_offset;
    uint8_t* out = arena + arena_offset;

    std::memcpy(out, in, kTableEnd);
    put_le16(out + 14, be16(in + 14));
    std::memset(out + kTableEnd, 0, 4);
    put_le16(out + kHeaderBytes, kEmptyGlyphWord);
    uint32_t pos = kFirstGlyph;

    for (int c = 1; c <= 254; ++c) {
        uint8_t* entry = out + kHeaderBytes + 2 * c;
        put_le16(entry, kEmptyGlyphWord);
        uint32_t at = uint32_t(be16(in + kHeaderBytes + 2 * c)) * 2;
        if (at + 4 > got) continue;  // the record lies beyond the part read
        uint16_t width = be16(in + at);
        uint16_t height = be16(in + at + 2);
        // A zero width would also make src_row 0 and the division below fail.
        if (width == 0) continue;
        // File rows are padded to 16-bit words, stored rows to bytes: width 20 takes 4 bytes in
        // the file and 3 here.
        uint32_t src_row = 2 * ((uint32_t(width) + 15) / 16);
        uint32_t dst_row = (uint32_t(width) + 7) / 8;
        // Only the rows whose bytes were read; a glyph with none of them is missing.
        uint32_t rows = std::min<uint32_t>(height, (got - at - 4) / src_row);
        if (rows == 0 && height != 0) continue;
        uint32_t need = 4 + rows * dst_row;
        if (need > capacity - pos) continue;  // the arena is full: no glyph
        put_le16(entry, uint16_t(pos / 2));
        put_le16(out + pos, width);
        put_le16(out + pos + 2, uint16_t(rows));
        for (uint32_t r = 0; r < rows; ++r)
            std::memcpy(out + pos + 4 + r * dst_row, in + at + 4 + r * src_row, dst_row);
        pos += need;
        // Table entries count words, so each glyph must start on an even byte; the clamp below
        // keeps capacity - pos from wrapping if the padding steps past the end.
        pos += pos & 1;
        pos = std::min(pos, capacity);
    }
    put_le16(out + kHeaderBytes + 2 * 255, kEmptyGlyphWord);
    return int32_t(pos);
}

int32_t font_select(Player& p, std::string_view field) {
    FontState& f = p.fonts;
    if (f.font_count < 0) restart_table(f);
    std::string name = cache_name(field);

    for (int i = 0; i < f.font_count; ++i) {
        if (name == f.table[size_t(i)].name.data()) {
            f.current_font = f.table[size_t(i)].offset;
            f.font_selected = true;
            take_metrics(p);
            return 1;
        }
    }

    std::string path = p.shell.font_dir + name + ".VRF";
    int32_t size = font_file_size(p, path);
    if (size == -1) {
        // Kept because path is reused for the second try and a miss is reported under the first.
        const std::string first = path;
        path = p.shell.course_dir + name + ".VRF";
        size = font_file_size(p, path);
        if (size == -1) {
            if (p.observer) p.observer->file(p, FileKind::Font, first, FileUse::Missing);
            return -1;
        }
    }
    if (p.observer) p.observer->file(p, FileKind::Font, path, FileUse::Read);
    // The file's length stands in for the converted size, which is not known yet; font_load checks
    // the real space itself.
    if (f.font_count >= FontState::kTableSize ||
        uint32_t(f.table[size_t(f.font_count)].offset) + uint32_t(size & ~1) > kFontArenaBytes)
        restart_table(f);

    FontEntry& e = f.table[size_t(f.font_count)];
    int32_t converted = font_load(p, path, e.offset);
    if (converted == -1) return -1;
    // Clearing the whole slot first removes the tail of a longer name left by a dropped font.
    std::memset(e.name.data(), 0, e.name.size());
    std::memcpy(e.name.data(), name.data(), name.size());
    ++f.font_count;
    if (f.font_count < FontState::kTableSize)
        f.table[size_t(f.font_count)].offset = uint16_t(e.offset + converted + 4);
    f.current_font = e.offset;
    f.font_selected = true;
    take_metrics(p);
    return converted;
}

const uint8_t* current_font_record(Player& p, uint32_t& available) {
    available = 0;
    uint8_t* arena = font_arena(p);
    if (!arena || !p.fonts.font_selected || p.fonts.current_font >= kFontArenaBytes) return nullptr;
    // This counts to the arena's end, not to the end of this font's record.
    available = kFontArenaBytes - p.fonts.current_font;
    return arena + p.fonts.current_font;
}

void set_font_dir(Player& p) {
    ShellState& s = p.shell;
    s.font_dir = s.course_dir + "VRFONTS\\";
    if (!directory_exists(p, s.font_dir)) s.font_dir = program_dir_file(p, "VRFONTS\\");
}

int resolve_course_dirs(Player& p, const std::string& home) {
    ShellState& s = p.shell;
    const std::string& start = s.start_dir;
    const std::string& course = s.course_path;
    s.course_dir = start;
    bool in_home = false;
    if (home.empty()) {
        in_home = course.compare(0, start.size(), start) == 0;
    } else if (home[0] == '\\') {
        std::string tail = home.substr(1);
        // For home \A\B.X and course C:\A\B.X the tail has 5 characters of 8, so k is 3 and
        // course_dir becomes C:\; k >= 3 demands at least that much before the tail.
        long k = long(course.size()) - long(tail.size());
        in_home = k >= 3 && course.compare(size_t(k), std::string::npos, tail) == 0;
        if (in_home) s.course_dir = course.substr(0, size_t(k));
    } else {
        in_home = course == home;
        if (in_home) s.course_dir = course.substr(0, file_part(course));
    }
    // Must wait until course_dir has its final value, from which font_dir is built.
    set_font_dir(p);
    s.course_in_home = in_home ? 1 : 0;
    return s.course_in_home;
}

void font_cache_forget(Player& p) {
    FontState& f = p.fonts;
    f.forgotten_name.clear();
    if (f.font_selected && f.font_count > 0) {
        for (int i = 0; i < f.font_count; ++i)
            if (f.table[size_t(i)].offset == f.current_font)
                f.forgotten_name = f.table[size_t(i)].name.data();
    }
    // The name has to be copied out first, since this empties the table it is found in.
    restart_table(f);
    f.font_selected = false;
}

void font_cache_restore(Player& p) {
    FontState& f = p.fonts;
    if (f.forgotten_name.empty()) return;
    // font_select overwrites the metrics with the font file's own, so any overrides are set aside
    // here and put back after it succeeds.
    int16_t cell = f.font_cell_height, advance = f.font_line_advance, spacing = f.font_char_spacing;
    if (font_select(p, f.forgotten_name) != -1) {
        f.font_cell_height = cell;
        f.font_line_advance = advance;
        f.font_char_spacing = spacing;
    }
    f.forgotten_name.clear();
}

}  // namespace vorlane
