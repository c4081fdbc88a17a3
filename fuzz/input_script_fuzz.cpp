// Input scripts of headless runs: parsing, and what a parsed script schedules played
// out on a machine (keys into the BIOS, the pointer and its buttons).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/input_script.h"
#include "support/fuzz_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorlane;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<InputEvent> events;
    std::string error;
    if (!parse_input_script(text, "fuzz", events, error)) return 0;
    // Screenshots would write host files; the rest runs against the machine.
    std::vector<InputEvent> kept;
    for (const InputEvent& e : events)
        if (e.kind != InputKind::Screenshot && e.at_ms < 100000) kept.push_back(e);
    FuzzRig rig;
    schedule_input(rig.host, kept);
    Machine& m = rig.machine;
    for (int i = 0; i < 2000 && rig.host.pending() > 0; ++i) {
        m.clock.advance_us(50000);
        rig.host.on_poll(m, PollKind::Keyboard);
        m.bios.clear_keys();
    }
    return 0;
}
