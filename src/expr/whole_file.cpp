#include "expr/whole_file.h"

#include "platform/dos.h"
#include "shell/paths.h"

namespace vorlane {

namespace {

constexpr int kTempNames = 10;

// A file that exists but cannot be opened for writing (read-only) must not be
// replaced either: a save then fails as writing it in place would.
bool may_write(Dos& dos, std::string_view target) {
    int h = dos.open(target, OpenMode::Write);
    if (h >= 0) {
        dos.close(h);
        return true;
    }
    h = dos.open(target, OpenMode::Read);
    if (h < 0) return true;  // not there yet: it is created
    dos.close(h);
    return false;
}

bool exists(Dos& dos, const std::string& path) {
    int h = dos.open(path, OpenMode::Read);
    if (h < 0) return false;
    dos.close(h);
    return true;
}

}  // namespace

bool WholeFile::open(std::string_view target, std::string_view mode) {
    abandon();
    if (!may_write(dos_, target)) return false;
    // VRSAVE0.$$$ to VRSAVE9.$$$ in the target's directory; a name that is already
    // taken (someone's file, or what a crash left) is never overwritten.
    const std::string dir(target.substr(0, file_part(target)));
    for (int i = 0; i < kTempNames; ++i) {
        std::string temp = dir + "VRSAVE" + char('0' + i) + ".$$$";
        if (exists(dos_, temp)) continue;
        if (!stream_.open(temp, mode)) return false;
        target_ = std::string(target);
        temp_ = temp;
        return true;
    }
    return false;
}

bool WholeFile::commit() {
    if (temp_.empty()) return false;
    const bool written = !stream_.error() && stream_.close();
    if (!written || !dos_.replace(temp_, target_)) {
        abandon();
        return false;
    }
    temp_.clear();
    return true;
}

void WholeFile::abandon() {
    if (temp_.empty()) return;
    stream_.close();
    dos_.remove(temp_);
    temp_.clear();
}

}  // namespace vorlane
