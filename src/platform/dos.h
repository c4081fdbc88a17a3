#pragma once
// DOS services: drives mapped to host folders, files by handle, find-first, current
// drive and directory, date and time, environment. Paths are DOS paths ("C:\X\Y.VRC",
// "Y.VRC", "..\\Y"); names are matched case-insensitively on the host, and a path never
// leaves its drive's folder. Failing host operations return errors, never prompt.
#include <cstdint>
#include <string>
#include <string_view>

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

class Dos {
public:
    explicit Dos(Machine& m);

    int version_major() const { return 5; }

    // Handles are small non-negative numbers; -1 reports an error.
    int open(std::string_view path, OpenMode mode);
    int create(std::string_view path);  // create or truncate for writing
    int read(int handle, uint8_t* buffer, int count);         // bytes read, -1 on error
    int write(int handle, const uint8_t* buffer, int count);  // bytes written, -1 on error
    bool close(int handle);
    int32_t length(int handle);
    bool file_date_time(int handle, DosDateTime& out);
    bool remove(std::string_view path);
    bool rename(std::string_view from, std::string_view to);
    bool find_first(std::string_view pattern, uint8_t attributes, FindResult& out);
    bool directory_exists(std::string_view path);

    char current_drive() const;         // 'C'
    bool set_current_drive(char drive);
    std::string current_directory(char drive = 0) const;  // "\\" or "\\COURSES", no drive
    bool change_directory(std::string_view path);

    SystemDate date();
    SystemTime time();

    std::string getenv(std::string_view name) const;
    void setenv(std::string_view name, std::string_view value);

    // Drive letters to host folders (host paths are the host's, not DOS's).
    void mount(char drive, const std::string& host_folder);
    bool mounted(char drive) const;
    // The host path a DOS path names (empty when it cannot be resolved or escapes).
    std::string host_path(std::string_view path, bool must_exist = true);

    void write_stderr(std::string_view bytes);

private:
    Machine& m_;
};

}  // namespace vorlane
