#include "script/loader.h"

#include <cstring>

#include "course/course_format.h"
#include "course/upgrade.h"
#include "devices/video_modes.h"
#include "gfx/fonts.h"
#include "platform/dos_stream.h"
#include "player/buffers.h"
#include "player/player.h"

namespace vorlane {

namespace {

constexpr int kHeaderLines = 4;

// Reads course bytes, descrambling when a key is given.
class CourseReader {
public:
    CourseReader(DosStream& s, const uint8_t* key) : s_(s), key_(key) {}
    int next() {
        int c = s_.get();
        if (c == DosStream::kEof || !key_) return c;
        return c ^ key_[i_++ % 4];
    }

private:
    DosStream& s_;
    const uint8_t* key_;
    uint32_t i_ = 0;
};

// Whether the text the reader gives, its last line terminated, takes at most `room`
// bytes.
bool fits(CourseReader in, uint32_t room) {
    uint32_t n = 0;
    int last = '\n';
    for (int c; n <= room && (c = in.next()) != DosStream::kEof; ++n) last = c;
    if (last != '\n') ++n;
    return n <= room;
}

// The ".VRL" name: the path from its last '.' on replaced (or extended).
std::string scrambled_name(const std::string& path) {
    size_t dot = path.find_last_of('.');
    return (dot == std::string::npos ? path : path.substr(0, dot)) + ".VRL";
}

}  // namespace

Pos line_at(const Player& p, int n) {
    Pos at = 0;
    for (int i = 0; i < n; ++i) at = p.course.next_line(at);
    return at;
}

int set_course_mode(Player& p, std::string_view name) {
    return set_video_mode(p, name) ? 1 : 0;
}

namespace {

// Reads the course from the open stream `s` of the file at `path`.
int read_course(Player& p, DosStream& s, const std::string& path, bool scrambled) {
    uint8_t* dest = p.course.writable();
    if (uint8_t* scratch = scratch_buffer(p)) s.set_buffer(scratch, kScratchBytes);

    uint8_t key[4] = {};
    if (scrambled) {
        DosDateTime stamp;
        if (!p.m.dos.file_date_time(s.handle(), stamp)) return kLoadMissing;
        stamp_key(DosStamp{stamp.date, stamp.time}, key);
    }

    // The text, with the NUL that ends its last line, must fit before the buffer's own
    // last NUL. The file's length bounds the text (plain text only shrinks when read);
    // a file that might not fit is measured first, without touching the buffer.
    const uint32_t room = CourseText::kCapacity - 1;
    int32_t length = p.m.dos.length(s.handle());
    if (length < 0) return kLoadMissing;
    if (uint32_t(length) >= room) {
        if (!fits(CourseReader(s, scrambled ? key : nullptr), room)) return kLoadMissing;
        s.close();
        if (!s.open(path, scrambled ? "rb" : "r")) return kLoadMissing;
        if (uint8_t* scratch = scratch_buffer(p)) s.set_buffer(scratch, kScratchBytes);
    }

    CourseReader in(s, scrambled ? key : nullptr);
    if (in.next() != '@') return kLoadMissing;
    uint32_t end = 0;
    dest[end++] = '@';
    for (int c; end < room && (c = in.next()) != DosStream::kEof;)
        dest[end++] = c == '\n' ? 0 : uint8_t(c);
    s.close();
    if (dest[end - 1] != 0) dest[end++] = 0;
    std::memset(dest + end, 0, CourseText::kCapacity - end);
    p.course.text_end = end;
    if (p.observer) p.observer->file(p, FileKind::Course, path, FileUse::Read);

    int lines = 0;
    for (Pos at = line_at(p, kHeaderLines); at < end; at = p.course.next_line(at)) ++lines;

    if (p.shell.use_course_mode) {
        std::string mode = p.course.text_from(line_at(p, 3));
        if (!set_course_mode(p, std::string_view(mode).substr(mode.empty() ? 0 : 1)))
            return kLoadBadMode;
    }
    return lines;
}

}  // namespace

bool has_scrambled_extension(std::string_view path) {
    constexpr std::string_view kExt = ".VRL";
    if (path.size() < kExt.size()) return false;
    const std::string_view tail = path.substr(path.size() - kExt.size());
    for (size_t i = 0; i < kExt.size(); ++i) {
        const char c = tail[i] >= 'a' && tail[i] <= 'z' ? char(tail[i] - 32) : tail[i];
        if (c != kExt[i]) return false;
    }
    return true;
}

namespace {

// Opens the file at `path` as it is read: a ".VRL" named by its own name that does
// not begin with '@' is its scrambled form; any other file is plain text. False when
// the file cannot be opened.
bool open_named(DosStream& s, const std::string& path, bool& scrambled) {
    scrambled = false;
    if (!s.open(path, "r")) return false;
    if (!has_scrambled_extension(path)) return true;
    const bool plain = s.get() == '@';
    s.close();
    scrambled = !plain;
    return s.open(path, plain ? "r" : "rb");
}

}  // namespace

int load_course(Player& p, std::string& path) {
    if (!p.course.data()) return kLoadMissing;
    DosStream s(p.m.dos);
    bool scrambled = false;
    if (!open_named(s, path, scrambled)) {
        const std::string plain = path;
        path = scrambled_name(path);
        scrambled = true;
        if (!s.open(path, "rb")) {
            if (p.observer) p.observer->file(p, FileKind::Course, plain, FileUse::Missing);
            return kLoadMissing;
        }
    }
    return read_course(p, s, path, scrambled);
}

int load_course_file(Player& p, const std::string& path, bool& scrambled) {
    if (!p.course.data()) return kLoadMissing;
    DosStream s(p.m.dos);
    if (!open_named(s, path, scrambled)) {
        if (p.observer) p.observer->file(p, FileKind::Course, path, FileUse::Missing);
        return kLoadMissing;
    }
    return read_course(p, s, path, scrambled);
}

int version_step(Player& p) {
    p.shell.version_302 = compare_version(p.course, "3.02") >= 0;
    std::string home = p.shell.version_302 ? p.course.text_from(p.course.next_line(0)) : "";
    return resolve_course_dirs(p, home) == 1 ? 0 : 1;
}

}  // namespace vorlane
