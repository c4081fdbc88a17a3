/*
 * Builds what tests run the emulated PC on: temporary folders become its drives, and a layer over
 * the host's files fails on request. The file helpers have the machine's DOS turn a DOS path into
 * a host path, then work on the host directly, so the write budget and the failure flags do not
 * touch what a test writes or reads through them. A TestPlayer adds the buffers and start paths to
 * such a machine, and load_text can then replace the course and reset the interpreter as often as
 * a test likes.
 */
#include "support/test_machine.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "player/buffers.h"

namespace vorlane {

namespace {

// Looks at its owner's flags and budget on each call, so a test can switch a failure on while a
// file is already open. The budget is shared by all files of one TestFiles, which must outlive
// them because they hold a reference to it.
class BudgetFile : public HostFile {
public:
    BudgetFile(std::unique_ptr<HostFile> inner, TestFiles& owner)
        : inner_(std::move(inner)), owner_(owner) {}
    int64_t read(uint8_t* buffer, int64_t count) override {
        return owner_.fail_reads ? -1 : inner_->read(buffer, count);
    }
    int64_t write(const uint8_t* buffer, int64_t count) override {
        int64_t& budget = owner_.write_budget;
        if (budget < 0) return inner_->write(buffer, count);
        // With a budget of 10, two writes of 8 bytes store 8 and then 2; the next one finds
        // nothing left and gets -1.
        int64_t n = count < budget ? count : budget;
        if (n == 0) return -1;
        int64_t done = inner_->write(buffer, n);
        // Only bytes that were really stored are charged; a failed inner write leaves the budget
        // as it was.
        if (done > 0) budget -= done;
        return done;
    }
    int64_t seek(int64_t offset, int whence) override { return inner_->seek(offset, whence); }
    bool stat(HostStat& out) override { return inner_->stat(out); }
    bool truncate_here() override { return inner_->truncate_here(); }
    // The real sync and close run before the flag is looked at, so a requested failure changes the
    // report but still leaves the host file synced or closed.
    bool sync() override { return inner_->sync() && !owner_.fail_sync; }
    bool close() override { return inner_->close() && !owner_.fail_close; }

private:
    std::unique_ptr<HostFile> inner_;
    TestFiles& owner_;
};

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlane-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in a
    // NUL.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = buffer.data();
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports a file system error instead of throwing it; an
    // exception leaving a destructor would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<HostFile> TestFiles::open(const std::string& path, HostOpen mode) {
    // Asked before the host's open, so a refused open neither creates nor truncates a file.
    if (refuse_open && refuse_open(path, mode)) return nullptr;
    std::unique_ptr<HostFile> f = PosixFiles::open(path, mode);
    if (!f) return nullptr;
    return std::make_unique<BudgetFile>(std::move(f), *this);
}

MachineConfig test_config() {
    MachineConfig c;
    c.start_epoch_seconds = kTestStart;
    return c;
}

MachineConfig with_adapter(AdapterKind a) {
    MachineConfig c = test_config();
    c.adapter = a;
    return c;
}

// The members are built in the order the header declares them: folders, files, host, machine. The
// machine needs the host and the host the files, and on destruction the machine goes first, while
// its drive folders still exist.
TestMachine::TestMachine(const MachineConfig& config) : machine(config, host) {
    machine.dos.mount('C', drive_c.path());
    machine.dos.mount('Z', drive_z.path());
    machine.dos.set_current_drive('C');
}

std::string TestMachine::host_path(std::string_view dos_path) {
    // With false the last part may be missing, as for a file about to be written. read_file and
    // exists pass true and take an empty result to mean that the file is not there.
    return machine.dos.host_path(dos_path, false);
}

void TestMachine::write_file(std::string_view dos_path, std::string_view bytes) {
    std::string host = host_path(dos_path);
    if (host.empty()) throw std::runtime_error("no host path for " + std::string(dos_path));
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + host);
}

std::string read_host_file(const std::string& host_path) {
    std::ifstream in(host_path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string TestMachine::read_file(std::string_view dos_path) {
    std::string host = machine.dos.host_path(dos_path, true);
    return host.empty() ? std::string() : read_host_file(host);
}

bool TestMachine::exists(std::string_view dos_path) {
    return !machine.dos.host_path(dos_path, true).empty();
}

std::vector<std::string> TestMachine::host_names(std::string_view dos_folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(machine.dos.host_path(dos_folder)))
        names.push_back(e.path().filename().string());
    // A directory iterator promises no order; sorting lets tests compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

void TestMachine::make_folder(std::string_view dos_path) {
    std::string host = host_path(dos_path);
    if (host.empty()) throw std::runtime_error("no host path for " + std::string(dos_path));
    std::filesystem::create_directories(host);
}

void TestMachine::set_modified(std::string_view dos_path, const CivilTime& t) {
    std::string host = machine.dos.host_path(dos_path, true);
    struct tm tm {};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // -1 has mktime work out whether daylight saving time applies on that date, so the local hour
    // stays the one given.
    tm.tm_isdst = -1;
    struct timespec times[2];
    // The first entry is the access time, the second the modification time.
    times[0].tv_sec = times[1].tv_sec = ::mktime(&tm);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    if (host.empty() || ::utimensat(AT_FDCWD, host.c_str(), times, 0) != 0)
        throw std::runtime_error("cannot set the time of " + std::string(dos_path));
}

TestPlayer::TestPlayer(const MachineConfig& config) : TestMachine(config), player(machine) {
    Player& p = player;
    make_folder("Z:\\VRFONTS");
    // Stops at the first buffer that cannot be had, so a test does not start on a half-equipped
    // player.
    if (!allocate_course_buffer(p) || !allocate_font_arena(p) || !allocate_scratch_buffer(p))
        throw std::runtime_error("the test machine has too little memory for the buffers");
    p.shell.program_path = "Z:\\VORLANE.EXE";
    p.shell.start_dir = "C:\\";
    p.shell.course_mask = "C:\\*.VRC";
    p.shell.picture_mask = "C:\\*.PCX";
    p.shell.course_dir = "C:\\";
    p.shell.font_dir = "Z:\\VRFONTS\\";
}

void TestPlayer::load_text(std::string_view text) {
    uint8_t* buffer = player.course.writable();
    // One byte is held back so that even a text that fills the buffer ends in a NUL; what does not
    // fit is cut off without an error.
    size_t n = std::min<size_t>(text.size(), kCourseBufferBytes - 1);
    for (size_t i = 0; i < n; ++i) buffer[i] = text[i] == '\n' ? 0 : uint8_t(text[i]);
    // Clearing the rest of the buffer removes what a longer course loaded before would leave
    // behind the new text.
    std::memset(buffer + n, 0, kCourseBufferBytes - n);
    player.course.text_end = uint32_t(n);
    player.interp.current_line = 0;
    player.interp.page_start = 0;
    player.interp.page_number = 0;
    player.interp.line_in_page = 0;
    player.interp.stop_armed = 1;
}

std::unique_ptr<TestMachine> make_test_machine(const MachineConfig& config) {
    return std::make_unique<TestMachine>(config);
}

std::unique_ptr<TestPlayer> make_test_player(const MachineConfig& config) {
    return std::make_unique<TestPlayer>(config);
}

}  // namespace vorlane
