/*
 * Builds a player on a virtual machine whose C: and Z: drives are folders in memory, with Z:
 * filled from the build's real home directory. The home is read from disk once per process and its
 * bytes are copied into each rig. The constructor lays out files and drives; setup() is a separate
 * step, which lasting_rig takes for its caller.
 */
#include "support/fuzz_rig.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "startup/setup.h"

namespace vorlane {

namespace {

using HomeFiles = std::vector<std::pair<std::string, std::string>>;

// The build's home, read once: setup.vrr and every font (names relative to the home).
const HomeFiles& home_files() {
    static const HomeFiles files = [] {
        HomeFiles out;
        const std::string home = VORLANE_HOME_DIR;
        out.emplace_back("setup.vrr", read_host_file(home + "/setup.vrr"));
        std::error_code ec;
        // With an error_code, a folder that cannot be opened gives an empty range instead of an
        // exception, so the rig then has no fonts.
        for (const auto& entry : std::filesystem::directory_iterator(home + "/VRFONTS", ec)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".VRF") == 0)
                out.emplace_back("VRFONTS/" + name, read_host_file(entry.path().string()));
        }
        return out;
    }();
    return files;
}

}  // namespace

MachineConfig fuzz_config(AdapterKind adapter) {
    MachineConfig c;
    c.adapter = adapter;
    // The same moment as MemoryFiles::now() gives, so change both together.
    c.start_epoch_seconds = 763727400;  // 1994-03-15 10:30:00
    return c;
}

std::string read_host_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

FuzzRig::FuzzRig(const MachineConfig& config, std::string_view setup_text)
    : machine(config, host), player(machine) {
    files.add_folder(kFuzzDriveC);
    files.add_folder(std::string(kFuzzHome) + "/VRFONTS");
    for (const auto& [name, bytes] : home_files())
        files.add_file(std::string(kFuzzHome) + "/" + name, bytes);
    // Must follow the loop: add_file replaces the entry that the home's own setup.vrr made.
    if (!setup_text.empty())
        files.add_file(std::string(kFuzzHome) + "/setup.vrr", std::string(setup_text));
    machine.dos.mount('C', kFuzzDriveC);
    machine.dos.mount('Z', kFuzzHome);
    machine.dos.set_current_drive('C');
    player.shell.program_path = "Z:\\VORLANE.EXE";
}

void FuzzRig::setup(std::string_view mode) {
    // Qualified because the member setup hides the free function.
    vorlane::setup(player, mode);
}

// Each call makes another rig, so a target keeps the pointer in a static.
FuzzRig* lasting_rig(std::string_view mode) {
    FuzzRig* rig = new FuzzRig;
    rig->setup(mode);
    return rig;
}

void FuzzRig::put_c(const std::string& name, const std::string& bytes) {
    files.add_file(std::string(kFuzzDriveC) + "/" + name, bytes);
}

}  // namespace vorlane
