#pragma once
// Font files, the font cache and the course's directories.
//
// A font file (".VRF") is read through DOS into the scratch buffer and converted into
// an in-memory record in the font arena: the file's 48-byte header (the value at 14
// little-endian), a table of 256 little-endian word positions at byte 48, the empty
// glyph (width 0, height 0) at word 280, then each glyph as width, height and rows of
// ceil(width / 8) bytes, starting on even offsets.
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlane {

struct Player;

constexpr uint32_t kFontReadLimit = 16384;  // no more of a font file is ever read
constexpr uint32_t kFontGlyphTable = 48;    // byte of the glyph table, after the header
constexpr uint16_t kEmptyGlyphWord = 280;

// The converted record's size in bytes, or -1 (missing, unreadable, shorter than its
// header and table, or without the "GEM201" magic). Writes nothing past the arena's
// end: glyphs that would not fit, or whose bytes lie beyond the part read, are left
// without a glyph; a glyph cut short keeps the rows that were read.
int32_t font_load(Player& p, const std::string& path, uint32_t arena_offset);

// Selects a font by name (up to 8 characters, ending at the first blank), loading it
// into the cache when it is not there. -1 when it can be neither found nor loaded;
// the current font and metrics then stay as they were.
int32_t font_select(Player& p, std::string_view name);

// Sets course_dir and font_dir for the course just loaded; returns course_in_home.
int resolve_course_dirs(Player& p, const std::string& home_entry);
// font_dir from course_dir: its VRFONTS\ when that exists, else the home's VRFONTS\.
void set_font_dir(Player& p);

// Before the arena is released: every cache entry is dropped (as after a flush) and the
// current font's name remembered. After the arena is allocated again, the remembered
// font is selected again with the metrics it had (overrides included).
void font_cache_forget(Player& p);
void font_cache_restore(Player& p);

// The arena bytes of the current font's record, or null when no font is selected.
const uint8_t* current_font_record(Player& p, uint32_t& available);

}  // namespace vorlane
