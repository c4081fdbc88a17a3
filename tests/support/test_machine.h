#pragma once
// In-process test fixtures: an emulated PC on virtual time, with drives in fresh
// temporary folders, and a Player on it that is ready to run lines.
//
//   #include "support/test_machine.h"
//
//   auto t = make_test_player();        // C: (start dir) and Z: (home) are temp folders
//   Player& p = t->player;              // course buffer, font arena, scratch allocated;
//                                       // p.course attached; paths as setup sets them
//   t->write_file("C:\\PIC.PCX", bytes);            // files by DOS path
//   t->load_text(course_text);                      // text straight into the buffer
//   t->host.key_at(10, 0x1C0D);                     // Enter, once 10 ms have passed
//   t->host.at(20, [](Machine& m) { ... });         // anything, at 20 ms
//   t->files.refuse_open = [](auto& path, auto) { return true; };  // fail every open
//   EXPECT_EQ(t->host.stderr_text(), "...");
//
// Virtual time passes only when the player polls (1 ms per clock read, 50 us per
// keyboard or mouse poll; see frontend/virtual_host.h). The date starts at
// kTestStart unless the config says otherwise. make_test_machine() gives the same
// without a Player, for platform tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/posix_files.h"
#include "frontend/virtual_host.h"
#include "platform/machine.h"
#include "player/player.h"

namespace vorlane {

// 1994-03-15 (a Tuesday) 10:30:00, local civil time.
constexpr int64_t kTestStart = 763727400;

// A folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A host file's bytes, empty when it cannot be read.
std::string read_host_file(const std::string& host_path);

// The host's real files, with failures on request.
class TestFiles : public PosixFiles {
public:
    // Return true to make that open fail.
    std::function<bool(const std::string& host_path, HostOpen mode)> refuse_open;
    // Bytes that writes may still store in total; -1: no limit. A write that would
    // go over stores what fits and reports an error when nothing fits.
    int64_t write_budget = -1;
    bool fail_reads = false;  // every read reports an error
    bool fail_close = false;  // closing reports that data was lost
    bool fail_sync = false;   // the data cannot be made to reach the disk

    std::unique_ptr<HostFile> open(const std::string& path, HostOpen mode) override;
};

class TestHost : public VirtualHost {
public:
    explicit TestHost(HostFiles& files) : VirtualHost(files) {}
};

MachineConfig test_config();
// test_config() on the display adapter `a`.
MachineConfig with_adapter(AdapterKind a);

struct TestMachine {
    explicit TestMachine(const MachineConfig& config);
    TempFolder drive_c;
    TempFolder drive_z;
    TestFiles files;
    TestHost host{files};
    Machine machine;

    // The host path of a DOS path on a mounted drive (missing components allowed).
    std::string host_path(std::string_view dos_path);
    void write_file(std::string_view dos_path, std::string_view bytes);
    std::string read_file(std::string_view dos_path);  // empty when missing
    bool exists(std::string_view dos_path);
    // Every host name in a folder, sorted, those no DOS name reaches included.
    std::vector<std::string> host_names(std::string_view dos_folder);
    void make_folder(std::string_view dos_path);
    void set_modified(std::string_view dos_path, const CivilTime& t);
};

struct TestPlayer : TestMachine {
    explicit TestPlayer(const MachineConfig& config);
    Player player;

    // Copies `text` into the course buffer with every '\n' made a NUL, sets
    // text_end and the interpreter's start state (current line and page start at 0).
    void load_text(std::string_view text);
};

std::unique_ptr<TestMachine> make_test_machine(const MachineConfig& config = test_config());
// Player with buffers allocated, the course buffer attached, program_path
// "Z:\VORLANE.EXE", start_dir "C:\", font_dir "Z:\VRFONTS\" and the masks set.
std::unique_ptr<TestPlayer> make_test_player(const MachineConfig& config = test_config());

}  // namespace vorlane
