/*
 * Does the host's file work with POSIX calls and starts programs with fork and exec. A path to be
 * opened passes through open_regular, which lets only regular files by, and the PosixFile that
 * takes the descriptor owns it and closes it. Facts about files go through fill and syncs through
 * synced, for open files and paths alike. A program's start is watched through a pipe, which the
 * parent reads before it waits for the child.
 */
#include "frontend/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorlane {

namespace {

// struct tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. A time that
// cannot be converted gives a default CivilTime.
CivilTime local_civil(time_t t) {
    struct tm tm {};
    CivilTime c;
    if (!localtime_r(&t, &tm)) return c;
    c.year = tm.tm_year + 1900;
    c.month = tm.tm_mon + 1;
    c.day = tm.tm_mday;
    c.hour = tm.tm_hour;
    c.minute = tm.tm_min;
    c.second = tm.tm_sec;
    return c;
}

bool synced(int fd) {
    int r;
    do r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

void fill(const struct stat& st, HostStat& out) {
    out.is_directory = S_ISDIR(st.st_mode);
    // Both stat and fstat follow symbolic links, so a link shows as what it leads to.
    out.is_special = !S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode);
    out.size = st.st_size < 0 ? 0 : uint64_t(st.st_size);
    out.modified = local_civil(st.st_mtime);
    // Inode, change and modification times to the nanosecond: a folder whose names
    // change gets new times (and a new inode when it was made anew).
    uint64_t h = 1469598103934665603ull;
    for (uint64_t v : {uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_mtim.tv_sec),
                       uint64_t(st.st_mtim.tv_nsec), uint64_t(st.st_ctim.tv_sec),
                       uint64_t(st.st_ctim.tv_nsec), uint64_t(st.st_size)})
        h = (h ^ v) * 1099511628211ull;
    // 0 is never a stamp: a hash that comes to 0 becomes 1.
    out.change_stamp = h ? h : 1;
}

class PosixFile : public HostFile {
public:
    explicit PosixFile(int fd) : fd_(fd) {}
    ~PosixFile() override { close(); }

    // One read may bring fewer bytes than asked, so it repeats until count or the file's end. An
    // error after 60 of 100 bytes returns 60; -1 means that nothing was read.
    int64_t read(uint8_t* buffer, int64_t count) override {
        int64_t done = 0;
        while (done < count) {
            ssize_t n = ::read(fd_, buffer + done, size_t(count - done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return done > 0 ? done : -1;
            if (n == 0) break;
            done += n;
        }
        return done;
    }
    int64_t write(const uint8_t* buffer, int64_t count) override {
        int64_t done = 0;
        while (done < count) {
            ssize_t n = ::write(fd_, buffer + done, size_t(count - done));
            if (n < 0 && errno == EINTR) continue;
            // A result of 0 ends the loop as well, or it could turn for ever without progress.
            if (n <= 0) return done > 0 ? done : -1;
            done += n;
        }
        return done;
    }
    int64_t seek(int64_t offset, int whence) override {
        // Whence is 0 for the start and 1 for the current position; any other value counts from
        // the end.
        int w = whence == 0 ? SEEK_SET : whence == 1 ? SEEK_CUR : SEEK_END;
        off_t at = ::lseek(fd_, off_t(offset), w);
        return at < 0 ? -1 : int64_t(at);
    }
    bool stat(HostStat& out) override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return false;
        fill(st, out);
        return true;
    }
    bool truncate_here() override {
        // A seek by 0 moves nothing and tells the position, which becomes the file's new length.
        off_t at = ::lseek(fd_, 0, SEEK_CUR);
        return at >= 0 && ::ftruncate(fd_, at) == 0;
    }
    bool sync() override { return synced(fd_); }
    bool close() override {
        if (fd_ < 0) return true;
        int r = ::close(fd_);
        // Forgotten even when close fails: the number may soon belong to another file, and the
        // destructor calls close again.
        fd_ = -1;
        return r == 0;
    }

private:
    int fd_;
};

}  // namespace

std::unique_ptr<HostFile> PosixFiles::open(const std::string& path, HostOpen mode) {
    int flags = O_CLOEXEC;
    switch (mode) {
        case HostOpen::Read:
            flags |= O_RDONLY;
            break;
        case HostOpen::Write:
            flags |= O_WRONLY;
            break;
        case HostOpen::ReadWrite:
            flags |= O_RDWR;
            break;
        case HostOpen::Create:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
        case HostOpen::CreateNew:
            // O_EXCL makes the open fail when the name is taken, even by a symbolic link that
            // leads nowhere.
            flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
            break;
    }
    const int fd = open_regular(path, flags);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixFile>(fd);
}

int open_regular(const std::string& path, int flags) {
    // Without O_NONBLOCK a FIFO waits in open for its other end; a regular file
    // takes no notice of the flag, which goes again once the file is known to be one.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        // A regular file gets this far only when fcntl failed, so errno is fcntl's. It is kept in
        // e because close may change it.
        const int e = S_ISDIR(st.st_mode) ? EISDIR : S_ISREG(st.st_mode) ? errno : ENXIO;
        ::close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

bool read_regular_file(const std::string& path, std::string& bytes, std::string& reason,
                       size_t limit) {
    bytes.clear();
    const int fd = open_regular(path, O_RDONLY);
    if (fd < 0) {
        reason = errno == EISDIR ? "that is a folder"
                 : errno == ENXIO ? "that is no regular file"
                                  : std::strerror(errno);
        return false;
    }
    PosixFile file(fd);
    uint8_t buffer[65536];
    while (bytes.size() < limit) {
        // With a limit of 100000, a full first read of 65536 bytes leaves 34464 for the second.
        const int64_t n = file.read(buffer, int64_t(std::min(sizeof buffer, limit - bytes.size())));
        if (n < 0) {
            reason = std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        bytes.append(reinterpret_cast<const char*>(buffer), size_t(n));
    }
    return true;
}

bool PosixFiles::stat(const std::string& path, HostStat& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    fill(st, out);
    return true;
}

// Adds to names without clearing it, in the order readdir gives, which is not sorted.
bool PosixFiles::list(const std::string& folder, std::vector<std::string>& names) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    while (struct dirent* e = ::readdir(dir)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(dir);
    return true;
}

// realpath follows the links on the way and needs the path to exist; a failure gives an empty
// string.
std::string PosixFiles::canonical(const std::string& path) {
    char buffer[PATH_MAX];
    if (!::realpath(path.c_str(), buffer)) return std::string();
    return buffer;
}

bool PosixFiles::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

// An existing file at `to` is replaced in one step; a move to another file system fails.
bool PosixFiles::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// A new or renamed entry is kept by its folder, so the folder needs an fsync of its own for the
// name to last.
bool PosixFiles::sync_folder(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = synced(fd);
    ::close(fd);
    return ok;
}

bool PosixFiles::make_directory(const std::string& path) {
    return ::mkdir(path.c_str(), 0777) == 0;
}

bool PosixFiles::remove_directory(const std::string& path) {
    return ::rmdir(path.c_str()) == 0;
}

CivilTime PosixFiles::now() {
    return local_civil(::time(nullptr));
}

namespace {

constexpr const char* kShell = "/bin/sh";

// In the child: into the folder, then replaced by the program. Whatever fails is
// written to `report` as errno, which the parent reads; the pipe closes unread when
// the program has started.
[[noreturn]] void exec_child(const char* path, char* const* argv, const char* folder, int report) {
    ::signal(SIGPIPE, SIG_DFL);  // the player ignores it; its programs do not
    if (folder && ::chdir(folder) != 0) {
        int e = errno;
        (void)!::write(report, &e, sizeof e);
        ::_exit(127);
    }
    ::execv(path, argv);
    int e = errno;
    (void)!::write(report, &e, sizeof e);
    ::_exit(127);
}

bool wait_for(pid_t pid, int& status) {
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return true;
}

// True when the child wrote a failure before its program could start.
bool start_failed(int report) {
    int e = 0;
    ssize_t n;
    do n = ::read(report, &e, sizeof e);
    while (n < 0 && errno == EINTR);
    ::close(report);
    // O_CLOEXEC closes the write end when exec succeeds, so the read meets the end and gives 0. An
    // errno in the pipe, or a read that fails, counts as a failed start.
    return n != 0;
}

}  // namespace

int PosixFiles::start(const HostRun& r) {
    // Everything the child needs is built before fork, so the child only calls exec.
    std::vector<std::string> words;
    std::string path;
    if (r.shell) {
        path = kShell;
        words.push_back("sh");
        if (!r.args.empty()) words.insert(words.end(), {"-c", r.args[0]});
    } else {
        path = r.program;
        words.push_back(r.program);
        words.insert(words.end(), r.args.begin(), r.args.end());
    }
    std::vector<char*> argv;
    // argv points into the strings of words, which must not change or grow from here on.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const char* folder = r.folder.empty() ? nullptr : r.folder.c_str();

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return -1;
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(report[0]);
        if (r.wait) exec_child(path.c_str(), argv.data(), folder, report[1]);
        // Left on its own: the program runs in a grandchild, whose parent ends at once.
        pid_t grandchild = ::fork();
        if (grandchild == 0) exec_child(path.c_str(), argv.data(), folder, report[1]);
        if (grandchild < 0) {
            int e = errno;
            (void)!::write(report[1], &e, sizeof e);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    // Waits until the program has started or failed to. The parent's own write end must be closed
    // by now, or the read would never meet the end.
    const bool failed = start_failed(report[0]);
    int status = 0;
    // Reaped even after a failed start, so no zombie stays.
    if (!wait_for(pid, status)) return -1;
    if (failed) return -1;
    if (!r.wait) return 0;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A program ended by SIGKILL (9) gives 137, as a shell would report it.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace vorlane
