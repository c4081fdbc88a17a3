// A course file, loaded, saved with 'd' S and loaded again: the pages must come back
// byte for byte, whatever the file holds and wherever its lines meet the edges of the
// stream buffers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "files/course_save.h"
#include "script/loader.h"
#include "support/fuzz_rig.h"

namespace {

// The pages: the course text from its fifth line (after the header) to its end.
std::string pages(vorlane::Player& p) {
    const vorlane::Pos at = vorlane::line_at(p, 4);
    const vorlane::Pos end = p.course.text_end;
    if (at >= end) return std::string();
    return std::string(reinterpret_cast<const char*>(p.course.data()) + at, end - at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorlane;
    static FuzzRig* rig = lasting_rig("VGA");
    Player& p = rig->player;
    rig->put_c("FUZZ.VRC", std::string(reinterpret_cast<const char*>(data), size));
    std::string path = "C:\\FUZZ.VRC";
    p.shell.use_course_mode = false;  // the mode line's name does not matter here
    if (load_course(p, path) < 0) return 0;
    const std::string before = pages(p);
    p.shell.course_path = path;
    p.shell.course_in_home = 0;  // an empty home entry: the saved header is the usual one
    p.shell.version_302 = false;
    if (save_course(p) != 1) __builtin_trap();  // memory never fills, so a save never fails
    path = "C:\\FUZZ.VRC";
    // The new header may be longer than the old one: a course that then no longer fits
    // is refused as any too long file is.
    if (load_course(p, path) < 0) return 0;
    if (pages(p) != before) __builtin_trap();
    return 0;
}
