#pragma once
// The host's file system as the DOS layer reaches it. Paths here are host paths.
// The frontend supplies the real implementation; tests wrap it to inject failures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vorlane {

// A local civil time, as DOS shows file stamps and the system clock.
struct CivilTime {
    int year = 1980, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

struct HostStat {
    bool is_directory = false;
    uint64_t size = 0;
    CivilTime modified;  // local time of the last change
    // Neither a regular file nor a folder (a FIFO, a device, a socket): never opened,
    // since opening or reading one may wait for ever.
    bool is_special = false;
    // Changes whenever the entry does (for a folder: a name added, removed or
    // renamed), so that what was read of it can be kept until then; 0 when the host
    // cannot tell, and nothing is kept.
    uint64_t change_stamp = 0;
};

enum class HostOpen : uint8_t {
    Read,       // existing file, reading only
    Write,      // existing file, writing only, not truncated
    ReadWrite,  // existing file
    Create,     // create or truncate, then read and write
    CreateNew,  // create; fails when the file exists
};

class HostFile {
public:
    virtual ~HostFile() = default;
    // Bytes transferred, or -1 on an error.
    virtual int64_t read(uint8_t* buffer, int64_t count) = 0;
    virtual int64_t write(const uint8_t* buffer, int64_t count) = 0;
    // New position, or -1. whence: 0 from the start, 1 from here, 2 from the end.
    virtual int64_t seek(int64_t offset, int whence) = 0;
    virtual bool stat(HostStat& out) = 0;
    virtual bool truncate_here() = 0;  // the file ends at the current position
    // Everything written so far reaches the disk; false when it could not.
    virtual bool sync() { return true; }
    virtual bool close() = 0;  // false when data could not be written out
};

// How a host program is started.
struct HostRun {
    std::string program;            // host path of the program (not used with shell)
    std::vector<std::string> args;  // its arguments; with shell the command line, if any
    std::string folder;             // working folder; empty: the host's current one
    bool shell = false;             // the host's command interpreter instead of a program
    bool wait = true;               // false: started and left running on its own
};

class HostFiles {
public:
    virtual ~HostFiles() = default;
    // Regular files only: anything else cannot be opened (null), and opening never
    // waits.
    virtual std::unique_ptr<HostFile> open(const std::string& path, HostOpen mode) = 0;
    virtual bool stat(const std::string& path, HostStat& out) = 0;
    // Names in a folder (without "." and ".."); false when it cannot be read.
    virtual bool list(const std::string& folder, std::vector<std::string>& names) = 0;
    // The path with every link resolved, or empty when it does not exist.
    virtual std::string canonical(const std::string& path) = 0;
    virtual bool remove(const std::string& path) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // The folder's entries (a rename into it) reach the disk.
    virtual bool sync_folder(const std::string& path) {
        (void)path;
        return true;
    }
    virtual bool make_directory(const std::string& path) = 0;
    virtual bool remove_directory(const std::string& path) = 0;
    // The host's local time now.
    virtual CivilTime now() = 0;
    // Starts a program or the command interpreter (with one argument it runs that
    // command line, without any it is interactive). With wait: its exit code; without:
    // 0 once it has started. -1 when it could not be started, as always on a host
    // that runs no programs (the default).
    virtual int start(const HostRun&) { return -1; }
};

}  // namespace vorlane
