// A course file, loaded and run headless the way the player runs it: setup file,
// title, loading (plain, with the video mode the course names), the upgrade of older
// texts and every command, answered by a steady stream of keys and clicks until a
// short limit of player time ends the run. The drives hold pictures and the fonts.
// The run is watched as --report and --page-text watch it, and both are written out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/input_script.h"
#include "frontend/page_text.h"
#include "frontend/run_report.h"
#include "frontend/run_watch.h"
#include "startup/startup.h"
#include "support/fuzz_rig.h"

namespace vorlane {
namespace {

constexpr uint64_t kCourseMs = 200;  // player time for the course after the title
constexpr uint64_t kStepMs = 20;
constexpr uint64_t kExtraPollUs = 8000;  // at most about 25 commands in that time

// What the learner does, over and over: keys that answer questions and leave waits,
// typing, and clicks all over the screen (not Ctrl+S, which would end every run).
const char* const kActions[] = {
    "key Enter",     "click left 100 100", "key 1",    "type \"42\"",        "key Esc",
    "key Space",     "click left 320 240", "key j",    "click right 600 20", "key Tab",
    "key Backspace", "mouse 10 470",       "key Up",   "click left 630 470", "key n",
    "key F1",        "press left",         "key Down", "release left",       "key 0x0000",
};

const std::vector<InputEvent>& learner() {
    static const std::vector<InputEvent> events = [] {
        std::string script;
        size_t i = 0;
        for (uint64_t t = kTitleMs + kStepMs; t < kTitleMs + kCourseMs; t += kStepMs, ++i)
            script += std::to_string(t) + " " + kActions[i % std::size(kActions)] + "\n";
        std::vector<InputEvent> out;
        std::string error;
        if (!parse_input_script(script, "learner", out, error)) __builtin_trap();
        return out;
    }();
    return events;
}

struct Pictures {
    std::string bild, schild, photo;
};

const Pictures& pictures() {
    static const Pictures p{read_host_file(std::string(VORLANE_HOME_DIR) + "/demo/BILD.PCX"),
                            read_host_file(std::string(VORLANE_HOME_DIR) + "/demo/SCHILD.PCX"),
                            read_host_file(std::string(VORLANE_SOURCE_DIR) +
                                           "/tests/data/pcx/twelvemonkeys_CGA_RGBI.PCX")};
    return p;
}

}  // namespace
}  // namespace vorlane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorlane;
    const std::string course(reinterpret_cast<const char*>(data), size);
    // A course that names the Hercules mode gets a Hercules card and a setup file
    // that allows it; every other one a VGA card.
    const bool hercules = course.substr(0, 64).find("HGC") != std::string::npos;
    FuzzRig rig(fuzz_config(hercules ? AdapterKind::Hercules : AdapterKind::Vga),
                hercules ? "Microsoft Mouse\nExpanded Memory\nHercules Mode\nNo Extension\n"
                         : "Microsoft Mouse\nExpanded Memory\nVGA Mode\nNo Extension\n");
    rig.put_c("FUZZ.VRC", course);
    rig.put_c("BILD.PCX", pictures().bild);
    rig.put_c("SCHILD.PCX", pictures().schild);
    rig.put_c("FOTO.PCX", pictures().photo);
    rig.host.set_extra_step_us(kExtraPollUs);
    rig.host.set_time_limit_ms(kTitleMs + kCourseMs);
    schedule_input(rig.host, learner());
    PageText text;
    RunReport report(&text);
    ObserverFan watch;
    watch.add(&text);
    watch.add(&report);
    rig.player.observer = watch.installed();
    try {
        player_main(rig.player, {"Z:\\VORLANE.EXE", "FUZZ.VRC"});
    } catch (const PlayerExit&) {
    } catch (const TimeLimitReached&) {
    }
    rig.player.observer = nullptr;
    if (report.json(0, 0, false).empty() || text.plain_text().size() > (size_t(1) << 30))
        __builtin_trap();
    return 0;
}
