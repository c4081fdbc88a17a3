#pragma once
// What the fuzz targets share: a Player on a machine on virtual time whose files live
// in memory. Drive C: is /c (the start directory), drive Z: is /z, the player's home
// with the build's setup file and fonts.
#include <string>
#include <string_view>
#include <vector>

#include "frontend/virtual_host.h"
#include "platform/machine.h"
#include "player/player.h"
#include "support/memory_files.h"

namespace vorlane {

constexpr const char* kFuzzDriveC = "/c";
constexpr const char* kFuzzHome = "/z";

// Virtual time that also runs on by a fixed step at every poll, so that a course that
// draws in a loop without waiting reaches its time limit after fewer commands.
class FuzzHost : public VirtualHost {
public:
    using VirtualHost::VirtualHost;
    void set_extra_step_us(uint64_t us) { extra_us_ = us; }
    void on_poll(Machine& m, PollKind kind) override {
        m.clock.advance_us(extra_us_);
        VirtualHost::on_poll(m, kind);
        // The quiet polls make the same steps.
        quiet.clock_step_us += extra_us_;
        quiet.poll_step_us += extra_us_;
    }

private:
    uint64_t extra_us_ = 0;
};

// A fixed date, so that every run of an input is the same run.
MachineConfig fuzz_config(AdapterKind adapter = AdapterKind::Vga);

// The file's bytes (empty when it cannot be read); a host path.
std::string read_host_file(const std::string& path);

struct FuzzRig {
    // setup_text replaces the home's setup.vrr when it is not empty.
    explicit FuzzRig(const MachineConfig& config = fuzz_config(), std::string_view setup_text = {});
    FuzzRig(const FuzzRig&) = delete;
    FuzzRig& operator=(const FuzzRig&) = delete;

    MemoryFiles files;
    FuzzHost host{files};
    Machine machine;
    Player player;

    // The shell's setup routine: setup file, buffers, the video mode, directories.
    void setup(std::string_view mode);
    // A file on drive C: by its name there.
    void put_c(const std::string& name, const std::string& bytes);
};

// A rig set up in `mode` that lives for the whole fuzzing process: making a machine
// takes longer than most inputs take to run, so targets share one between inputs.
FuzzRig* lasting_rig(std::string_view mode);

}  // namespace vorlane
