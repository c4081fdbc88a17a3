#pragma once
// DOS services: drives mapped to host folders, files by handle, find-first, current
// drive and directory, date and time, environment. Paths are DOS paths ("C:\X\Y.VRC",
// "Y.VRC", "..\\Y"); names are matched case-insensitively on the host, and a path never
// leaves its drive's folder. Failing host operations return errors, never prompt
// (the player's critical-error handler answers "fail").
//
// Host files whose names are not valid 8.3 names are invisible to DOS; a longer
// name given by a program is cut to 8.3 as DOS does.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_folders.h"
#include "platform/host_files.h"

namespace vorlane {

class Machine;

enum class OpenMode : uint8_t { Read, Write, ReadWrite };

struct DosDateTime {
    uint16_t date = 0;  // (year - 1980) << 9 | month << 5 | day
    uint16_t time = 0;  // hours << 11 | minutes << 5 | seconds / 2
};

struct FindResult {
    std::string name;  // 8.3 name as DOS shows it, upper case
    uint32_t size = 0;
    uint8_t attributes = 0;  // 0x10 directory
    DosDateTime stamp;
};

struct SystemDate {
    int year = 1980, month = 1, day = 1, weekday = 0;  // weekday 0 = Sunday
};
struct SystemTime {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// Packs a civil time into the DOS file stamp (years clamped to 1980-2107).
DosDateTime dos_stamp(const CivilTime& t);
// Days since 1970-01-01 of a civil date, and back; weekday 0 = Sunday.
int64_t days_from_civil(int year, int month, int day);
void civil_from_days(int64_t days, int& year, int& month, int& day);
// Seconds since 1970-01-01 00:00:00 of a local civil time (no time zone involved).
int64_t civil_seconds(const CivilTime& t);
CivilTime civil_from_seconds(int64_t seconds);

class Dos {
public:
    static constexpr int kFirstHandle = 5;  // 0-4 are the standard devices
    static constexpr int kMaxOpenFiles = 15;
    static constexpr uint8_t kDirectory = 0x10;

    explicit Dos(Machine& m);

    int version_major() const { return 5; }
    int version_minor() const { return 0; }

    // Handles are small non-negative numbers; -1 reports an error.
    int open(std::string_view path, OpenMode mode);
    int create(std::string_view path);                 // create or truncate for writing
    int create_new(std::string_view path);             // fails when the file exists
    int read(int handle, uint8_t* buffer, int count);  // bytes read, -1 on error
    // Bytes written, -1 on error. Writing 0 bytes ends the file at the position.
    int write(int handle, const uint8_t* buffer, int count);
    bool close(int handle);
    int32_t seek(int handle, int32_t offset, int whence);  // new position or -1
    int32_t length(int handle);
    bool file_date_time(int handle, DosDateTime& out);
    bool remove(std::string_view path);
    bool rename(std::string_view from, std::string_view to);
    // Everything written to the handle reaches the disk (DOS's "commit file").
    bool commit(int handle);

    // Files written anew before they take an old one's place. A hidden file lies in
    // the folder of `path` under a host name that no DOS name reaches, so that no
    // course sees it or takes its name; each is new and unique, made only where no
    // file of its name is. The handle, or -1; `hidden` names it for the calls below.
    int create_hidden(std::string_view path, std::string& hidden);
    // Puts the closed hidden file in the place of `path` in one step, replacing a file
    // there (a reader sees the old file or the new one, whole), and makes the change
    // reach the disk.
    bool replace_by_hidden(const std::string& hidden, std::string_view path);
    bool remove_hidden(const std::string& hidden);
    // Sorted by name, so that runs are reproducible. Directories only with 0x10.
    bool find_first(std::string_view pattern, uint8_t attributes, FindResult& out);
    bool find_next(FindResult& out);
    bool directory_exists(std::string_view path);
    bool make_directory(std::string_view path);
    int open_files() const;

    char current_drive() const;  // 'C'
    bool set_current_drive(char drive);
    std::string current_directory(char drive = 0) const;  // "\\" or "\\COURSES", no drive
    bool change_directory(std::string_view path);

    SystemDate date();
    SystemTime time();
    // Seconds since 1970-01-01 00:00:00 of the local time now (what a DOS C
    // library's time() gives without a time zone set).
    int64_t time_seconds();
    // The local time at power-on (seconds as civil_seconds gives them); the system
    // clock runs on from it with player time.
    void set_start_time(int64_t civil_start_seconds) { start_seconds_ = civil_start_seconds; }

    std::string getenv(std::string_view name) const;
    void setenv(std::string_view name, std::string_view value);

    // Drive letters to host folders (host paths are the host's, not DOS's). With an
    // overlay folder, whatever the course writes goes there and reads look there
    // first, then in the drive's folder, which is never changed: a file opened for
    // writing is copied up first, and deleting a file of the folder below leaves a
    // mark in the overlay that hides it. The overlay and its folders are made when
    // first written; with `announce` the first write tells the person where.
    void mount(char drive, const std::string& host_folder, const std::string& overlay = "",
               bool announce = false);
    bool mounted(char drive) const;
    std::string mount_point(char drive) const;
    std::string overlay_point(char drive) const;
    // The host path a DOS path names (empty when it cannot be resolved or escapes);
    // on a drive with an overlay, the file a read opens. Without must_exist the last
    // component may be missing (it is then named in the DOS form, upper case, in the
    // folder it would be written to).
    std::string host_path(std::string_view path, bool must_exist = true);
    // The full DOS form of a path: "C:\DIR\NAME.EXT", upper case, "." and ".." gone.
    // Empty when the drive is not mounted or a component is not a DOS name.
    std::string full_path(std::string_view path);

    void write_stderr(std::string_view bytes);

    static constexpr int kExecFailed = -1;    // could not be started (or not allowed)
    static constexpr int kExecNotFound = -2;  // no file of that name
    // Runs the program at a DOS path (no search along PATH) with its arguments in the
    // host folder of the current directory. With wait: its exit code; without: 0 once
    // it has started and runs on by itself. kExecNotFound when the name names no
    // file, kExecFailed when it cannot be started or the host does not allow it.
    int spawn(std::string_view program, const std::vector<std::string>& args, bool wait);
    // The command interpreter with `line` (as COMSPEC /c LINE), or for interactive use
    // when the line is empty; results as spawn's, never kExecNotFound.
    int spawn_shell(std::string_view line, bool wait);

    // Called once by the machine at power-on.
    void power_on();

private:
    struct DosPath {
        char drive = 0;
        std::vector<std::string> parts;  // DOS components, upper case
    };
    // Where a path is on its drive: in the drive's folder, in its overlay, or both
    // (a folder); each empty where it is not.
    struct Place {
        std::string lower, upper;
        bool exists() const { return !lower.empty() || !upper.empty(); }
        const std::string& read() const { return upper.empty() ? lower : upper; }
    };
    bool parse(std::string_view path, DosPath& out, bool wildcards_in_last = false) const;
    // The first `count` components of p, looked up in both layers.
    Place locate(const DosPath& p, size_t count);
    std::string resolve(const DosPath& p, bool must_exist);
    // The host path p is written to: in the overlay when the drive has one (the
    // folders on the way made there), else in the drive's folder; empty when its
    // folder does not exist. `below`: the file of that name in the folder below.
    std::string write_target(const DosPath& p, std::string* below = nullptr);
    // The overlay mark that hides p's file of the folder below: set or cleared.
    bool mark_gone(const DosPath& p, bool gone);
    // A copy of a file of the folder below at `to` in the overlay, put in place whole.
    bool copy_up(const std::string& from, const std::string& to);
    std::unique_ptr<HostFile> new_hidden_file(const std::string& folder, std::string& host);
    bool has_overlay(char drive) const;
    // After the player changed a drive's files: listings are read anew, and the
    // first write into an announced overlay says where it is.
    void wrote(char drive);
    bool inside_drive(char drive, const std::string& host);
    int create_file(std::string_view path, bool only_new);
    HostFile* file(int handle);
    int take_handle(std::unique_ptr<HostFile> f);
    HostFiles& files();

    Machine& m_;
    std::array<std::string, 26> roots_;    // host folder of each drive, empty if none
    std::array<std::string, 26> overlays_;  // overlay folder of each drive, empty if none
    std::array<bool, 26> announce_{};
    std::array<std::string, 26> current_;  // current directory of each drive, "" = root
    FolderIndex folders_;
    char drive_ = 'C';
    std::vector<std::unique_ptr<HostFile>> handles_;
    std::vector<FindResult> found_;  // what find_next hands out
    size_t found_next_ = 0;
    std::map<std::string, std::string> env_;
    int64_t start_seconds_ = civil_seconds(CivilTime{});
};

}  // namespace vorlane
