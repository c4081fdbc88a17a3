/*
 * Carries one output from open through write to commit, with fail as the common way out: it keeps
 * the first reason and calls discard. A set stream_ or hidden_ marks what is still to be cleaned
 * up, so each is cleared once it is dealt with, and discard can run at any point, also twice.
 */
#include "frontend/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "frontend/posix_files.h"
#include "platform/hidden_file.h"

namespace vorlane {

std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/a.png" the part before the slash is empty, so the root is named outright.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

OutputFile::~OutputFile() {
    discard();
}

bool OutputFile::fail() {
    // A reason set earlier wins. An errno of 0, possible after a short write, is reported as EIO.
    if (error_.empty()) error_ = std::strerror(errno ? errno : EIO);
    discard();
    return false;
}

bool OutputFile::open(const std::string& path, bool at_once) {
    discard();
    error_.clear();
    path_ = path;
    placed_ = false;
    int fd = -1;
    hidden_ = make_hidden_file(folder_of(path), [&](const std::string& name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        return fd >= 0 ? HiddenTry::Made : errno == EEXIST ? HiddenTry::Taken : HiddenTry::Failed;
    });
    if (hidden_.empty()) return fail();
    stream_ = ::fdopen(fd, "wb");
    if (!stream_) {
        const int e = errno;
        ::close(fd);
        // close may change errno, and fail still has to report why fdopen failed.
        errno = e;
        return fail();
    }
    if (at_once) {
        if (::rename(hidden_.c_str(), path_.c_str()) != 0) return fail();
        // With hidden_ empty, discard only closes the stream and leaves the placed file standing.
        hidden_.clear();
        placed_ = true;
    }
    return true;
}

bool OutputFile::write(std::string_view bytes) {
    if (!stream_) return false;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) return fail();
    return true;
}

bool OutputFile::commit(const std::function<bool(const std::string& hidden)>& last,
                        const std::string& last_error) {
    if (!stream_) {
        if (error_.empty()) error_ = "not open";
        return false;
    }
    errno = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) return fail();
    int r;
    do r = ::fsync(::fileno(stream_));
    while (r != 0 && errno == EINTR);
    if (r != 0) return fail();
    // A file placed at once is lost with its folder, or when another takes its name.
    struct stat mine {}, named {};
    if (placed_ && ::fstat(::fileno(stream_), &mine) == 0) {
        if (::stat(path_.c_str(), &named) != 0) return fail();
        // Device and inode together identify a file, so a different one under the same name is
        // noticed.
        if (named.st_dev != mine.st_dev || named.st_ino != mine.st_ino) {
            error_ = "another file took its place during the run";
            return fail();
        }
    }
    std::FILE* closing = stream_;
    // fclose ends the stream even when it fails; clearing the member first keeps discard from
    // closing it twice.
    stream_ = nullptr;
    if (std::fclose(closing) != 0) return fail();
    if (last && !last(placed_ ? path_ : hidden_)) {
        error_ = last_error;
        return fail();
    }
    if (!placed_ && ::rename(hidden_.c_str(), path_.c_str()) != 0) return fail();
    hidden_.clear();
    // Some file systems cannot sync a folder; the new file has its place all the same.
    PosixFiles().sync_folder(folder_of(path_));
    return true;
}

void OutputFile::discard() {
    const int e = errno;
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    if (!hidden_.empty()) ::unlink(hidden_.c_str());
    hidden_.clear();
    errno = e;
}

bool write_output_file(const std::string& path, std::string_view bytes, std::string& reason) {
    OutputFile out;
    if (out.open(path) && out.write(bytes) && out.commit()) return true;
    reason = out.error();
    return false;
}

}  // namespace vorlane
