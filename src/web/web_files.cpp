#include "web/web_files.h"

#include "web/web_bridge.h"

namespace vorlane {

namespace {

// Files whose name begins with '.' have no DOS name: the course never sees them, and
// they are the player's own temporaries (a save made under a hidden name, then renamed).
// The page hears only of the files the course has.
bool course_sees(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t at = slash == std::string::npos ? 0 : slash + 1;
    return at < path.size() && path[at] != '.';
}

// A file opened for writing: the page hears of it once it is closed, complete.
class ReportedFile : public HostFile {
public:
    ReportedFile(std::unique_ptr<HostFile> file, std::string path)
        : file_(std::move(file)), path_(std::move(path)) {}
    ~ReportedFile() override {
        if (!closed_) close();
    }
    int64_t read(uint8_t* buffer, int64_t count) override { return file_->read(buffer, count); }
    int64_t write(const uint8_t* buffer, int64_t count) override {
        return file_->write(buffer, count);
    }
    int64_t seek(int64_t offset, int whence) override { return file_->seek(offset, whence); }
    bool stat(HostStat& out) override { return file_->stat(out); }
    bool truncate_here() override { return file_->truncate_here(); }
    bool close() override {
        closed_ = true;
        bool ok = file_->close();
        vorlane_file_changed(path_.c_str(), 0);
        return ok;
    }

private:
    std::unique_ptr<HostFile> file_;
    std::string path_;
    bool closed_ = false;
};

}  // namespace

std::unique_ptr<HostFile> WebFiles::open(const std::string& path, HostOpen mode) {
    std::unique_ptr<HostFile> file = PosixFiles::open(path, mode);
    if (!file || mode == HostOpen::Read || !course_sees(path)) return file;
    return std::make_unique<ReportedFile>(std::move(file), path);
}

bool WebFiles::remove(const std::string& path) {
    if (!PosixFiles::remove(path)) return false;
    if (course_sees(path)) vorlane_file_changed(path.c_str(), 1);
    return true;
}

bool WebFiles::rename(const std::string& from, const std::string& to) {
    if (!PosixFiles::rename(from, to)) return false;
    if (course_sees(from)) vorlane_file_changed(from.c_str(), 1);
    if (course_sees(to)) vorlane_file_changed(to.c_str(), 0);
    return true;
}

}  // namespace vorlane
