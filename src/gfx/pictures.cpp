// 'l': a picture file at a point. Positions: x 1-2, y 3-4 (10-bit), ink colour 5,
// recorded colour 6, write mode 7, width 8-9 and height 10-11 (10-bit, for erasing),
// file name from 12 on (a leading backslash: relative to the course's directory).
#include "gfx/pictures.h"

#include <string>

#include "course/descriptions.h"
#include "course/field_access.h"
#include "gfx/commands.h"
#include "gfx/draw_fields.h"
#include "gfx/primitives.h"
#include "gfx/put_image_by_mode.h"
#include "gfx/text_render.h"
#include "player/buffers.h"
#include "player/draw_state.h"
#include "player/messages.h"
#include "player/paths.h"
#include "player/player.h"
#include "player/video_state.h"

namespace vorlane {

namespace {

// Width and row count, two bytes each, stand before the pixels; with a full chunk that makes
// 16,384 bytes.
constexpr size_t kImageHeader = 4;

// A file open through DOS; read errors end the file.
class DosSource final : public PcxSource {
public:
    // The handle is borrowed: cmd_picture opens it and closes it after drawing.
    DosSource(Dos& dos, int handle) : dos_(dos), handle_(handle) {}
    int read(uint8_t* buffer, int n) override {
        const int got = dos_.read(handle_, buffer, n);
        return got > 0 ? got : 0;
    }

private:
    Dos& dos_;
    int handle_;
};

void put_le16(uint8_t* b, int v) {
    b[0] = uint8_t(v);
    b[1] = uint8_t(v >> 8);
}

}  // namespace

bool draw_picture(Player& p, PcxSource& source, int x, int y, std::string* not_shown) {
    uint8_t* buffer = scratch_buffer(p);
    if (!buffer) return false;
    PcxInput in(source);
    uint8_t header[kPcxHeaderBytes];
    // Reading the header through the same input leaves it at byte 128, where the run-length data
    // begins. An empty file yields 0xFF bytes and fails the manufacturer test.
    for (uint8_t& b : header) b = in.next();

    const bool sixteen = (p.video.mode_active & (kModeEga | kModeVga)) != 0;
    const PcxHeader h = parse_pcx_header(header);
    const int screen_w = p.video.screen_max_x + 1, screen_h = p.video.screen_max_y + 1;
    // Filled in before the geometry test, so the caller gets the reason for a refused picture too.
    if (not_shown) *not_shown = pcx_not_shown(h, sixteen, screen_w, screen_h);
    PcxGeometry g;
    if (!pcx_geometry(h, sixteen, screen_w, screen_h, g)) return false;

    if (p.observer && p.draw.write_mode == WriteMode::Opaque)
        p.observer->area_covered(p, x, y, x + g.width - 1, y + g.height - 1);
    const size_t row_bytes = size_t(g.bytes_per_line) * size_t(g.planes);
    // One decoder serves all chunks, because a run may cross from one into the next and a fresh
    // decoder would drop the repeats still owed.
    PcxRunLength rle;
    int rows = g.rows_per_chunk;
    for (int remaining = g.height; remaining > 0; remaining -= rows) {
        // The loop step subtracts the reduced value: 100 rows with 819 per chunk become one chunk
        // of 100, and remaining reaches 0.
        if (remaining < rows) rows = remaining;
        const size_t bytes = size_t(rows) * row_bytes;
        if (bytes > kPcxChunkBytes) return true;  // the geometry never allows it
        put_le16(buffer, g.width);
        put_le16(buffer + 2, rows);
        rle.decode(in, buffer + kImageHeader, bytes);
        // The rows already drawn are height minus remaining, so chunks follow each other downwards
        // without gaps.
        const int top = y + g.height - remaining;
        if (g.planes == 1)
            draw_bit_image(p, x, top, buffer, kImageHeader + bytes);
        else
            put_image_by_mode(p, x, top, buffer, kImageHeader + bytes);
    }
    return true;
}

Result cmd_picture(Player& p, Pos line) {
    const ColourFields colours = read_colour_fields(p, line);
    const WriteMode mode = apply_mode_field(p, line);
    const Point at = read(p.course, line, fields::draw::at);

    // Erasing fills the recorded box with the colour that was beneath; in XOR the
    // picture drawn again removes itself.
    if (p.interp.erase_mode && mode != WriteMode::Xor) {
        // The size comes from the line, so erasing does not need the file. fill_box includes both
        // corners: a size of 99 by 49 covers 100 by 50 pixels.
        const Point size = read(p.course, line, fields::picture::size);
        set_draw_colour(p, colours.recorded);
        set_fill_pattern(p, kSolidPattern);
        set_write_mode(p, WriteMode::Transparent);
        fill_box(p, at.x, at.y, at.x + size.x, at.y + size.y);
        return Result::GoOn;
    }

    const std::string name = read(p.course, line, fields::picture::file);
    // The leading backslash is dropped and no separator is added: "C:\KURS\" and "\A.PCX" give
    // "C:\KURS\A.PCX".
    std::string path =
        !name.empty() && name[0] == '\\' ? p.shell.course_dir + name.substr(1) : name;
    Dos& dos = p.m.dos;
    int handle = dos.open(path, OpenMode::Read);
    if (handle < 0) {
        // The second place: the directory of the last picture that could be opened.
        const std::string& last = p.pictures.last_picture_path;
        // Only the file name is kept from the line: after "D:\IMG\A.PCX", the name "SUB\B.PCX" is
        // tried as "D:\IMG\B.PCX".
        path = last.substr(0, file_part(last)) + name.substr(file_part(name));
        handle = dos.open(path, OpenMode::Read);
    }
    if (p.observer)
        p.observer->file(p, FileKind::Picture, handle < 0 ? name : path,
                         handle < 0 ? FileUse::Missing : FileUse::Read);
    if (handle < 0) {
        // A missing picture does not stop the course, and the remembered path keeps its old value.
        raise_alert(p, kAlertNotFound);
        return Result::GoOn;
    }

    // One-plane pictures are drawn in the text colours, so these must be set before draw_picture.
    set_text_colours(p, colours.colour, colours.recorded);
    set_draw_colour(p, colours.colour);
    DosSource source(dos, handle);
    std::string not_shown;
    // The result is ignored: a file that opened but was refused still becomes the last picture
    // path below.
    draw_picture(p, source, at.x, at.y, p.observer ? &not_shown : nullptr);
    dos.close(handle);
    if (p.observer && !not_shown.empty()) p.observer->picture_not_shown(p, path, not_shown);

    p.pictures.last_picture_path = path;
    std::string& mask = p.shell.picture_mask;
    // The mask takes over the picture's directory and keeps its own file part: "C:\*.PCX" becomes
    // "D:\IMG\*.PCX" after a picture from D:\IMG.
    mask = path.substr(0, file_part(path)) + mask.substr(file_part(mask));
    return Result::GoOn;
}

}  // namespace vorlane
