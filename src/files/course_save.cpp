#include "files/course_save.h"

#include <cstdio>
#include <string>

#include "devices/video_modes.h"
#include "files/whole_file.h"
#include "player/buffers.h"
#include "player/player.h"

namespace vorlane {

namespace {

constexpr int kHeaderLines = 4;

// Where the course lay when it was saved. In its home, the path is written from the
// backslash that ends course_dir on, so that it reads back relative to wherever the
// course's folder is then.
std::string home_entry(const Player& p) {
    const std::string& path = p.shell.course_path;
    if (!p.shell.course_in_home) return p.shell.version_302 ? path : std::string();
    const std::string& dir = p.shell.course_dir;
    if (!dir.empty() && path.compare(0, dir.size(), dir) == 0) return path.substr(dir.size() - 1);
    return path;
}

}  // namespace

int save_course(Player& p) {
    WholeFile file(p.m);
    if (!file.open(p.shell.course_path, "w")) return 0;
    DosStream& out = file.stream();
    if (uint8_t* scratch = scratch_buffer(p)) out.set_buffer(scratch, kScratchBytes);

    char mode_line[8];
    std::snprintf(mode_line, sizeof mode_line, " %3s", current_mode_name(p));
    const std::string header[kHeaderLines] = {"@MS3.02", home_entry(p), "", mode_line};
    for (const std::string& line : header) {
        out.puts(line);
        out.put('\n');
    }

    const CourseText& c = p.course;
    Pos at = 0;
    for (int i = 0; i < kHeaderLines; ++i) at = c.next_line(at);
    while (at < c.text_end) {
        out.puts(c.text_from(at));
        out.put('\n');
        if (out.error()) break;  // the commit fails: the old file stays
        const Pos next = c.next_line(at);
        if (next <= at) break;  // the buffer's last byte
        at = next;
    }
    return file.commit() ? 1 : 0;
}

}  // namespace vorlane
