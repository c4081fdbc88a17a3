// A font file (".VRF"), loaded into the font arena and drawn: every character code in
// text boxes of each alignment, at the screen's corners and beyond them, after one of
// the home's fonts so that the file lands behind another record in the arena. A file
// of even length is drawn in a sixteen-colour mode, one of odd length in a two-colour
// mode: one mode an input keeps each run short.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "course/course_format.h"
#include "devices/video_modes.h"
#include "gfx/fonts.h"
#include "gfx/text_render.h"
#include "player/font_state.h"
#include "script/handlers.h"
#include "support/fuzz_rig.h"

namespace vorlane {
namespace {

// Every byte a text line can hold, as the readable format escapes it.
std::string every_character() {
    std::string s;
    char escape[8];
    for (int c = 1; c < 256; ++c) {
        if (c == '\n' || c == '\r') continue;
        std::snprintf(escape, sizeof escape, "\\x%02X", c);
        s += escape;
    }
    return s;
}

const std::vector<std::string>& text_lines() {
    static const std::vector<std::string> lines = [] {
        const std::string text = every_character();
        const std::string kBoxes[] = {
            "W at=0,0 size=639,479 font=\"VORLANE\" align=left text=\"Aa\"",
            "W at=0,0 size=639,479 font=\"FUZZ\" align=left text=\"" + text + "\"",
            "W at=600,440 size=100,100 font=\"FUZZ\" align=right mode=opaque text=\"" + text + "\"",
            "W at=5,400 size=20,10 font=\"FUZZ\" align=justify spacing=9 text=\"" + text + "\"",
            "W at=1000,1000 size=1023,1023 font=\"FUZZ\" align=centre mode=xor advance=60 text=\"" +
                text + "\"",
        };
        std::vector<std::string> out;
        for (const std::string& box : kBoxes) {
            std::string bytes, field, message;
            if (!assemble_line(box, bytes, field, message)) __builtin_trap();
            out.push_back(bytes);
        }
        return out;
    }();
    return lines;
}

void draw_texts(Player& p) {
    Pos at = 0;
    for (const std::string& line : text_lines()) {
        for (size_t i = 0; i < line.size(); ++i) p.course.set(at + Pos(i), uint8_t(line[i]));
        p.course.set(at + Pos(line.size()), 0);
        cmd_text(p, at);
        at += Pos(line.size()) + 1;
    }
    for (int c = 0; c < 256; ++c) draw_char(p, int16_t(-20 * 32), 470, uint8_t(c));
}

}  // namespace
}  // namespace vorlane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorlane;
    // One player for every input (a machine takes longer to make than a font to draw);
    // each run starts with an empty font cache, in the VGA mode.
    static FuzzRig* rig = lasting_rig("VGA");
    rig->files.add_file(std::string(kFuzzHome) + "/VRFONTS/FUZZ.VRF",
                        std::string(reinterpret_cast<const char*>(data), size));
    Player& p = rig->player;
    p.fonts = FontState{};  // the course and font directories stay the shell's
    if (set_video_mode(p, size % 2 ? "CGA" : "VGA")) draw_texts(p);
    return 0;
}
